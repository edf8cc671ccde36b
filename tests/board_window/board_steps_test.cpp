// Why a board has no solution, as the texts show it, and the notice that names a step.
#include "board_window/board_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_window/board_view.h"
#include "board_window/main_window.h"
#include "logic/techniques.h"
#include "tests/board_window/fake_window.h"

namespace shudu {
namespace {

// "12" for row 1 column 2.
std::string Named(const std::vector<CellPosition>& cells) {
  // Row and column are single digits from 1 to 9, so each cell takes two characters and the space
  // keeps neighbours apart: cells (1, 1) and (1, 7) give "11 17". An empty list gives "".
  std::string text;
  for (const CellPosition& cell : cells) {
    text += (text.empty() ? "" : " ") + std::to_string(cell.row) + std::to_string(cell.column);
  }
  return text;
}

// Each case writes a few texts onto a fresh board and compares both parts of the fault, its text
// and its cells. The cells are compared in order, so a fault that listed the right cells in
// another order would fail too.
TEST(BoardFault, TheFirstReasonInReadingOrderWithItsCells) {
  const struct {
    const char* name;
    std::vector<std::pair<const char*, const char*>> texts;  // "12" (row 1 column 2), text
    const char* notice;                                      // "" for none
    const char* cells;
  } cases[] = {
      {"a text that is no number", {{"12", "x"}}, "无解：第1行第2列不是1–9", "12"},
      {"a number above 9", {{"45", "12"}}, "无解：第4行第5列不是1–9", "45"},
      {"a zero after a space", {{"99", " 0"}}, "无解：第9行第9列不是1–9", "99"},
      {"a value outside 1-9 comes before a repeated digit",
       {{"11", "5"}, {"12", "5"}, {"99", "-3"}}, "无解：第9行第9列不是1–9", "99"},
      {"twice in a row", {{"11", "5"}, {"17", "5"}}, "无解：第1行有两个5", "11 17"},
      {"three times in a row", {{"21", "4"}, {"25", "4"}, {"29", "4"}}, "无解：第2行有三个4",
       "21 25 29"},
      {"twice in a column", {{"13", "5"}, {"83", "5"}}, "无解：第3列有两个5", "13 83"},
      {"twice in a box", {{"14", "5"}, {"26", "5"}}, "无解：第2宫有两个5", "14 26"},
      {"the first cell in reading order decides", {{"33", "7"}, {"93", "7"}, {"15", "2"}, {"18", "2"}},
       "无解：第1行有两个2", "15 18"},
      {"a text read as its first number", {{"11", "7x"}, {"22", "7"}}, "无解：第1宫有两个7",
       "11 22"},
      {"no fault the texts show", {{"11", "1"}, {"12", "2"}}, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GridModel grid;
    SetUpBoard(grid);
    // The cell's two characters become numbers by subtracting '0', so "45" writes to row 4, column
    // 5.
    for (const auto& [cell, text] : c.texts) grid.SetCellText(cell[0] - '0', cell[1] - '0', text);
    // An empty optional means no fault was found; the checks below turn it into "", which is what
    // the last case expects.
    const std::optional<BoardFault> fault = FirstFault(BoardFromGrid(grid));
    EXPECT_EQ(fault ? fault->text : "", c.notice);
    EXPECT_EQ(fault ? Named(fault->cells) : "", c.cells);
  }
}

// The calculation names the reason, frames its cells and writes it to standard error; a board
// whose fault lies deeper says just 无解.
TEST(BoardFault, TheCalculationNamesTheReason) {
  for (const bool shallow : {true, false}) {
    SudokuSolver solver;
    FakeWindow window;
    SetUpBoard(window.grid);
    // Row 1 holds 1 to 8, which leaves only 9 for its last cell. A 7 at row 2, column 9 repeats
    // the 7 of row 1, column 7 within box 3, which the texts show directly. A 9 there repeats
    // nothing, yet it takes the last digit from row 1, column 9, so the board still has no
    // solution.
    for (int column = 1; column <= 8; ++column) window.grid.SetCellText(1, column, std::to_string(column));
    window.grid.SetCellText(2, 9, shallow ? "7" : "9");
    testing::internal::CaptureStderr();
    OnCalculate(window, solver);
    const std::string errors = testing::internal::GetCapturedStderr();
    // An assertion rather than an expectation, because the next line indexes the first notice.
    ASSERT_EQ(window.notices.size(), 1u);
    EXPECT_EQ(window.notices[0], shallow ? "无解：第3宫有两个7" : "无解");
    EXPECT_EQ(errors, shallow ? "sudoku: 无解：第3宫有两个7\n" : "");
    EXPECT_EQ(window.grid.Look(1, 7).mark, shallow ? CellMark::kChange : CellMark::kNone);
    EXPECT_EQ(window.grid.GetCellText(1, 9), "") << "the texts stay";
  }
}

// Looks the technique up by name, so the steps below don't depend on its position in the list; -1
// means that no technique has the name.
int TechniqueNamed(const char* name) {
  const auto techniques = logic::Techniques();
  for (std::size_t t = 0; t < techniques.size(); ++t) {
    if (std::string(techniques[t].name) == name) return static_cast<int>(t);
  }
  return -1;
}

// The steps are built by hand, without a solver or a board. Cells are numbered from 0 row by row,
// so cell = (row - 1) * 9 + (column - 1).
TEST(StepNotice, NamesTheTechniqueItsProofAndItsEffects) {
  logic::Step fish;
  fish.technique = TechniqueNamed("X-Wing");
  // Units 0 to 8 are rows, 9 to 17 columns, and boxes start at 18. Here 1 is row 2, 6 is row 7, 13
  // is column 5 and 16 is column 8.
  fish.units = {1, 6, 9 + 4, 9 + 7};  // rows 2 and 7, columns 5 and 8
  fish.Drop(4, 4);                    // r1c5
  // 76 = 8 * 9 + 4, hence row 9, column 5.
  fish.Drop(76, 4);                   // r9c5
  EXPECT_EQ(StepNotice(fish), "X-Wing：第2、7行，第5、8列的4 → 去掉 r1c5、r9c5 的4");

  logic::Step single;
  single.technique = TechniqueNamed("Naked Single");
  single.cells = {22};  // r3c5
  single.Place(22, 7);
  EXPECT_EQ(StepNotice(single), "唯一余数：r3c5的7 → r3c5 填7");

  logic::Step pair;
  pair.technique = TechniqueNamed("Naked Pair");
  pair.units = {18};  // box 1
  pair.Drop(0, 3);
  pair.Drop(1, 3);
  pair.Drop(1, 6);
  // No digits are set for the proof: 3 and 6 can only come from the drops. The effects are grouped
  // by digit, so the two cells losing 3 share one entry and r1c2 appears again under 6.
  EXPECT_EQ(StepNotice(pair), "显性数对：第1宫的3、6 → 去掉 r1c1、r1c2 的3，r1c2 的6");
}

}  // namespace
}  // namespace shudu
