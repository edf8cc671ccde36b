// Solve on arbitrary boards: any values, lists of 0 to 9 elements, in any order. Checks that
// the search never lengthens a list, that success always means a board that keeps the rules,
// and that the fast and the step-by-step search agree wherever the latter finishes within a
// small number of trials.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "solver/cell.h"
#include "solver/fast_search.h"
#include "solver/search_paths.h"
#include "solver/sudoku_solver.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/support/rules_check.h"
#include "tests/support/shared_boards.h"

namespace shudu {
namespace {

constexpr std::uint64_t kTrialBudget = 2000;

// A valid solution, in row order, that the decoded boards are built around, so that they are
// neither all contradictory nor all wide open.
constexpr std::string_view kSolution = kEmptyBoardSolution;

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return position_ == size_; }
  std::uint8_t Next() { return Empty() ? 0 : data_[position_++]; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

// Each cell takes one byte (and a few more for a list of its own): mostly the solution's value
// or an open 1..9, sometimes a foreign or clashing value, sometimes a list in any order with
// repeats. Cells beyond the input keep the solution's value.
CandidateList DecodeCell(Bytes& bytes, std::int32_t solution_value) {
  if (bytes.Empty()) return CandidateList{solution_value};
  const std::uint8_t kind = bytes.Next();
  if (kind < 100) return CandidateList{solution_value};
  if (kind < 190) return CandidateList::AllDigits();
  if (kind < 215) return CandidateList{static_cast<std::int32_t>(kind % 13) - 2};  // -2..10
  CandidateList list;
  const int length = bytes.Next() % 10;
  for (int k = 0; k < length; ++k) {
    const std::uint8_t value = bytes.Next();
    list.Append(value < 240 ? value % 9 + 1 : static_cast<std::int32_t>(value) - 245);
  }
  return list;
}

CellGrid DecodeBoard(const std::uint8_t* data, std::size_t size) {
  Bytes bytes(data, size);
  CellGrid board;
  for (int column = 1; column <= 9; ++column) {
    for (int row = 1; row <= 9; ++row) {
      const std::int32_t value = kSolution[(row - 1) * 9 + (column - 1)] - '0';
      board(column, row).candidates = DecodeCell(bytes, value);
    }
  }
  return board;
}

// True when every element of part stands in whole, in the same order (a subsequence).
bool IsSubsequence(const CandidateList& part, const CandidateList& whole) {
  const std::int32_t* next = whole.begin();
  for (std::int32_t value : part) {
    while (next != whole.end() && *next != value) ++next;
    if (next == whole.end()) return false;
    ++next;
  }
  return true;
}

std::string Describe(const CellGrid& board) {
  std::string text;
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      text += column == 1 ? "\n  " : " ";
      text += "[";
      for (std::int32_t value : board(column, row).candidates) text += std::to_string(value) + ",";
      text += "]";
    }
  }
  return text;
}

void CheckOutcome(const char* search, bool failed, const CellGrid& result,
                  const SudokuSolver& solver, const CellGrid& start) {
  for (int column = 1; column <= 9; ++column) {
    for (int row = 1; row <= 9; ++row) {
      FuzzCheck(IsSubsequence(solver.cells(column, row).candidates, start(column, row).candidates),
                [&] { return std::string(search) + " lengthened a list:" + Describe(start); });
    }
  }
  FuzzCheck(failed || IsValidSolutionOf(result, start), [&] {
    return std::string(search) + " reported a board that breaks the rules:" + Describe(start);
  });
}

}  // namespace
}  // namespace shudu

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace shudu;
  const CellGrid start = DecodeBoard(data, size);

  SudokuSolver reference;
  reference.AssignCells(start);
  CellGrid reference_result;
  const std::optional<bool> reference_failed =
      reference.SolveStepByStepWithin(reference_result, kTrialBudget);

  // Off standard boards Solve branches step by step too, so it is bounded only where the
  // reference finished.
  if (!reference_failed && !IsStandardBoard(start)) return 0;

  // Each search path on its own solver; the wide one where this processor runs it.
  std::vector<const SearchPath*> paths = {&BaselineSearchPath()};
  if (const SearchPath* wide = WideSearchPath()) paths.push_back(wide);
  for (const SearchPath* path : paths) {
    SudokuSolver solver;
    solver.AssignCells(start);
    CellGrid result;
    const bool failed = solver.SolveOnPath(*path, result);
    const std::string search = std::string("Solve on ") + path->name;
    CheckOutcome(search.c_str(), failed, result, solver, start);
    if (!reference_failed) continue;

    CheckOutcome("the step-by-step search", *reference_failed, reference_result, reference, start);
    FuzzCheck(failed == *reference_failed && result == reference_result &&
                  solver.cells == reference.cells,
              [&] { return search + " and the step-by-step search disagree:" + Describe(start); });
  }
  return 0;
}
