// The step's notice is made from the step itself (its units, cells and digits), so every
// technique of the engine reads alike without a sentence of its own.
#include "board_window/board_steps.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "logic/techniques.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/threads.h"

namespace shudu {
namespace {

constexpr const char* kCounts[] = {"", "一", "两", "三", "四", "五", "六", "七", "八", "九"};
// More cells than this in one list make the notice longer than the window is wide.
constexpr std::size_t kListedCells = 8;

std::string Joined(const std::vector<std::string>& items, const char* separator) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : separator) + item;
  return text;
}

std::string CellList(const std::vector<int>& cells) {
  std::vector<std::string> names;
  for (const int cell : cells) {
    if (names.size() == kListedCells) {
      names.back() += "等";
      break;
    }
    names.push_back(logic::CellName(cell));
  }
  return Joined(names, "、");
}

// "第2、7行，第5、8列": rows, then columns, then boxes, each in the step's order.
std::string UnitList(const std::vector<int>& units) {
  static constexpr const char* kKinds[] = {"行", "列", "宫"};
  std::vector<std::string> parts;
  for (int kind = 0; kind < 3; ++kind) {
    std::vector<std::string> numbers;
    for (const int unit : units) {
      if (unit / 9 != kind) continue;
      const std::string number = DecimalText(unit % 9 + 1);
      if (std::find(numbers.begin(), numbers.end(), number) == numbers.end()) {
        numbers.push_back(number);
      }
    }
    if (!numbers.empty()) parts.push_back("第" + Joined(numbers, "、") + kKinds[kind]);
  }
  return Joined(parts, "，");
}

// The digits the step places or removes, ascending: "4", "3、7".
std::string EffectDigits(const logic::Step& step) {
  logic::Mask digits = 0;
  for (const logic::Placement& p : step.placements) digits |= logic::Bit(p.digit);
  for (const logic::Removal& r : step.removals) digits |= logic::Bit(r.digit);
  std::vector<std::string> names;
  for (int d = 1; d <= 9; ++d) {
    if (digits & logic::Bit(d)) names.push_back(DecimalText(d));
  }
  return Joined(names, "、");
}

// "r3c5 填7", "去掉 r1c5、r9c5 的4，r2c2 的6": removals grouped by digit.
std::string EffectList(const logic::Step& step) {
  std::vector<std::string> parts;
  for (const logic::Placement& p : step.placements) {
    parts.push_back(logic::CellName(p.cell) + " 填" + DecimalText(p.digit));
  }
  std::vector<std::string> removals;
  for (int d = 1; d <= 9; ++d) {
    std::vector<int> cells;
    for (const logic::Removal& r : step.removals) {
      if (r.digit == d) cells.push_back(r.cell);
    }
    if (!cells.empty()) removals.push_back(CellList(cells) + " 的" + DecimalText(d));
  }
  if (!removals.empty()) parts.push_back("去掉 " + Joined(removals, "，"));
  return Joined(parts, "，");
}

}  // namespace

CellPosition GridCellOf(int cell) { return {logic::RowOf(cell) + 1, logic::ColumnOf(cell) + 1}; }

int EngineCellOf(CellPosition cell) { return 9 * (cell.row - 1) + (cell.column - 1); }

std::optional<BoardFault> FirstFault(const Givens& givens) {
  const auto value = [&](int row, int column) { return givens(column, row).value_or(0); };
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      const auto given = givens(column, row);
      if (given && (*given < 1 || *given > 9)) {
        return BoardFault{"无解：第" + DecimalText(row) + "行第" + DecimalText(column) + "列不是1–9",
                          {{row, column}}};
      }
    }
  }
  // For each cell in reading order, its row, then its column, then its box.
  for (int cell = 0; cell < 81; ++cell) {
    const CellPosition at = GridCellOf(cell);
    const int digit = value(at.row, at.column);
    if (digit == 0) continue;
    for (const int unit : logic::Geo().cell_units[cell]) {
      std::vector<CellPosition> same;
      for (const int other : logic::UnitCells(unit)) {
        const CellPosition there = GridCellOf(other);
        if (value(there.row, there.column) == digit) same.push_back(there);
      }
      if (same.size() < 2) continue;
      static constexpr const char* kKinds[] = {"行", "列", "宫"};
      return BoardFault{"无解：第" + DecimalText(unit % 9 + 1) + kKinds[unit / 9] + "有" +
                            kCounts[same.size()] + "个" + DecimalText(digit),
                        std::move(same)};
    }
  }
  return std::nullopt;
}

void MarkFault(GridModel& grid, const BoardFault& fault) {
  for (const CellPosition& cell : fault.cells) grid.SetCellMark(cell.row, cell.column, CellMark::kChange);
  // The platform's output rather than std::cerr, whose locales would double the Windows
  // program's size.
  [[maybe_unused]] const auto ignored =
      WriteAll(File::StandardError(), "sudoku: " + fault.text + "\n");
}

logic::CandidateBoard EngineBoard(const Givens& givens) {
  std::array<std::uint8_t, 81> digits{};
  for (int cell = 0; cell < 81; ++cell) {
    const CellPosition at = GridCellOf(cell);
    digits[cell] = static_cast<std::uint8_t>(givens(at.column, at.row).value_or(0));
  }
  return logic::CandidateBoard::FromGivens(digits);
}

std::string StepNotice(const logic::Step& step) {
  const auto techniques = logic::Techniques();
  std::string text = step.technique >= 0 && step.technique < static_cast<int>(techniques.size())
                         ? techniques[step.technique].chinese
                         : "?";
  std::string proof = step.units.empty() ? CellList(step.cells) : UnitList(step.units);
  const std::string digits = EffectDigits(step);
  if (!proof.empty() && !digits.empty()) proof += "的" + digits;
  if (!proof.empty()) text += "：" + proof;
  return text + " → " + EffectList(step);
}

std::shared_ptr<StepSearch> StepSearch::Start(Kind kind, const logic::CandidateBoard& board) {
  std::shared_ptr<StepSearch> search(new StepSearch(kind, board));
  // The worker holds the search until it is done, however soon the window forgets it.
  auto held = std::make_unique<std::shared_ptr<StepSearch>>(search);
  if (StartThread(Run, held.get())) {
    held.release();
  } else {
    // No worker: the search runs here, and the window waits for a true answer. Saying that
    // nothing was found would be false, since the engine's last resort always finds a step.
    search->Search();
  }
  return search;
}

namespace {

struct WorkerGate {
  std::mutex mutex;
  std::condition_variable opened;
  bool held = false;
};

WorkerGate& Gate() {
  static WorkerGate gate;
  return gate;
}

}  // namespace

void StepSearch::HoldWorkers(bool hold) {
  WorkerGate& gate = Gate();
  {
    const std::lock_guard<std::mutex> lock(gate.mutex);
    gate.held = hold;
  }
  gate.opened.notify_all();
}

void StepSearch::Run(void* context) {
  const std::unique_ptr<std::shared_ptr<StepSearch>> held(
      static_cast<std::shared_ptr<StepSearch>*>(context));
  {
    WorkerGate& gate = Gate();
    std::unique_lock<std::mutex> lock(gate.mutex);
    gate.opened.wait(lock, [&gate] { return !gate.held; });
  }
  (*held)->Search();
}

void StepSearch::Search() {
  if (kind_ == Kind::kNextStep) {
    step_ = logic::NextStep(board_);
  } else {
    rating_ = logic::RatePuzzle(board_);
  }
  const std::lock_guard<std::mutex> lock(mutex_);
  done_.store(true, std::memory_order_release);
  finished_.notify_all();
}

bool StepSearch::WaitDone(int milliseconds) {
  std::unique_lock<std::mutex> lock(mutex_);
  return finished_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return Done(); });
}

}  // namespace shudu
