// The board view: set-up and looks, reading texts into the solver, showing candidate lists.
#include "board_window/board_view.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board_window/puzzle_file.h"
#include "solver/cell.h"
#include "solver/sudoku_solver.h"
#include "tests/board_window/board_looks.h"
#include "tests/board_window/fake_window.h"
#include "tests/board_window/grid_texts.h"
#include "tests/board_window/solver_fixture.h"
#include "tests/support/puzzle_sets.h"
#include "tests/support/shared_boards.h"

namespace shudu {
namespace {

// Put on the board before styling, so that whatever StyleBoard leaves alone stays visibly red.
constexpr Rgb kRed{255, 0, 0};


TEST(SetUpBoard, LabelsTheHeaderColumnAndStylesTheBoard) {
  GridModel grid;
  // Set-up starts here from a grid whose row count has already been changed.
  grid.SetGridRows(12);
  SetUpBoard(grid);
  ExpectStartUpBoard(grid);
}

// Text colour, font height, alignment and background are all set to other values first, headers
// included. A property that StyleBoard forgot would therefore keep its odd value and show up in
// the final check.
TEST(StyleBoard, RestylesTheBoardWithoutTouchingTextsOrHeaderBackgrounds) {
  GridModel grid;
  grid.SetCellText(0, 0, "corner");
  grid.SetCellText(5, 0, "5");
  grid.SetCellText(3, 7, "1,4,9");
  grid.SetRangeTextColour(0, 0, 9, 9, kRed);
  grid.SetRangeFontHeight(0, 0, 9, 9, 12);
  grid.SetRangeAlignment(0, 0, 9, 9, 3);
  grid.SetRangeBackColour(0, 0, 9, 9, kRed);
  const std::vector<std::string> texts = AllTexts(grid);

  StyleBoard(grid);

  EXPECT_EQ(AllTexts(grid), texts);
  // Index 0 is the corner, which both checks cover; the rest are the nine column headers and the
  // nine row headers.
  for (int i = 0; i <= 9; ++i) {
    EXPECT_EQ(grid.Look(0, i).background, kRed) << "header row, column " << i;
    EXPECT_EQ(grid.Look(i, 0).background, kRed) << "header column, row " << i;
  }
  // With the headers white again, as the board shows them, everything else must be as
  // StyleBoard left it.
  grid.SetRangeBackColour(0, 0, 0, 9, kWhite);
  grid.SetRangeBackColour(0, 0, 9, 0, kWhite);
  ExpectStyledBoard(grid);
}

// A leading space is skipped, and reading stops at the first character that can't continue the
// number, so "1,2,3" gives 1. Text without a leading number gives 0. Values aren't limited to 1-9:
// 12 and -3 arrive as they are.
TEST(ReadFromGrid, EmptyTextsGiveOneToNineAndOthersTheirNumber) {
  struct Case {
    std::string text;
    CandidateList expected;
  };
  const std::vector<Case> cases = {
      {" 7", {7}}, {"7x", {7}},  {"x7", {0}},     {"0", {0}},
      {"12", {12}}, {"-3", {-3}}, {"1,2,3", {1}}, {"\xEF\xBC\x97", {7}},  // full-width 7
  };
  // Case k sits at grid (row k + 1, column 8 - k): off the diagonal, so a board read
  // transposed picks up another case's text.
  GridModel grid;
  SetUpBoard(grid);
  for (int k = 0; k < static_cast<int>(cases.size()); ++k) {
    // Case 0 goes to row 1, column 8 and case 7 to row 8, column 1; row and column always add up
    // to 9.
    grid.SetCellText(k + 1, 8 - k, cases[k].text);
  }
  SudokuSolver solver;
  solver.ReadFromGrid(BoardFromGrid(grid));

  for (int k = 0; k < static_cast<int>(cases.size()); ++k) {
    // The solver's cells take the column first, the grid the row first, hence the swapped
    // arguments.
    EXPECT_EQ(solver.cells(8 - k, k + 1).candidates, cases[k].expected)
        << "text '" << cases[k].text << "'";
  }
  for (int column = 1; column <= 9; ++column) {
    for (int row = 1; row <= 9; ++row) {
      // Skips the eight cells that hold a case, such as row 4, column 5 for case 3. The other 73
      // were left empty and must offer all nine digits.
      if (row <= static_cast<int>(cases.size()) && column == 9 - row) continue;
      EXPECT_EQ(solver.cells(column, row).candidates, CandidateList::AllDigits())
          << "empty cell (column " << column << ", row " << row << ")";
    }
  }
}

// Remembers the kinds of change the grid reported, in order.
class ChangeLog final : public GridModel::Listener {
 public:
  // The position is dropped, since the test needs only the order of the events.
  void CellChanged(int, int) override { events.push_back("cell"); }
  void RowsAboutToChange() override {}
  void RowsChanged() override { events.push_back("rows"); }
  void RepaintAll() override { events.push_back("repaint"); }
  std::vector<std::string> events;
};

TEST(ShowCandidates, WritesCommaJoinedListsIntoTheirCellsThenRepaints) {
  struct Case {
    int column, row;
    CandidateList candidates;
    std::string text;
  };
  const std::vector<Case> cases = {
      {1, 1, {5}, "5"},         {2, 8, {1, 4, 9}, "1,4,9"}, {9, 3, {0}, "0"},
      {4, 6, {}, ""},           {7, 9, {-3, 12}, "-3,12"},
  };
  // Cells without a case keep their default candidates, which are shown as "0".
  CellGrid board;
  for (const Case& c : cases) board(c.column, c.row).candidates = c.candidates;
  GridModel grid;
  SetUpBoard(grid);
  for (int row = 1; row <= 9; ++row) {
    // Old text everywhere reveals a cell that is not written, above all the one with no
    // candidates, which must be cleared to "".
    for (int column = 1; column <= 9; ++column) grid.SetCellText(row, column, "old");
  }
  ChangeLog log;
  // Attached only after the old texts are in, so the log holds nothing but the changes made by
  // ShowCandidates.
  grid.SetListener(&log);

  ShowCandidates(grid, board);

  // The log is declared after the grid and so destroyed before it; detaching keeps the grid from
  // holding a pointer to a dead listener.
  grid.SetListener(nullptr);
  for (const Case& c : cases) {
    EXPECT_EQ(grid.GetCellText(c.row, c.column), c.text)
        << "cell (column " << c.column << ", row " << c.row << ")";
  }
  EXPECT_EQ(grid.GetCellText(2, 8), "0") << "a fresh cell, where a transposed (2, 8) would go";
  EXPECT_EQ(grid.GetCellText(5, 0), "5") << "the header column is not written";
  // Calling back() on an empty vector is undefined, so the test stops here if nothing was logged.
  ASSERT_FALSE(log.events.empty());
  EXPECT_EQ(log.events.back(), "repaint");
}

// A solved cell has one candidate, written as a single digit and read back as a list of one, so
// nothing is lost. An unsolved cell would not survive this: "1,4,9" reads back as 1.
TEST(ShowCandidates, ASolvedBoardShownReadsBackTheSame) {
  const CellGrid solved = BoardFromLine(kEmptyBoardSolution);
  GridModel grid;
  ShowCandidates(grid, solved);
  SudokuSolver solver;
  solver.ReadFromGrid(BoardFromGrid(grid));
  EXPECT_EQ(solver.cells, solved);
}

using BoardOrientation = WithSolver;

TEST_F(BoardOrientation, FileLineTwoItemSevenIsCellColumnSevenRowTwoAndShowsThere) {
  FakeWindow window;
  SetUpBoard(window.grid);
  WritePuzzleText(window.grid, "\r\n0,0,0,0,0,0,4");
  ASSERT_EQ(window.grid.GetCellText(2, 7), "4");

  Solver().ReadFromGrid(BoardFromGrid(window.grid));
  EXPECT_EQ(Solver().cells(7, 2).candidates, CandidateList{4});
  // The mirrored cell must still be open, which rules out a board read with rows and columns
  // exchanged.
  EXPECT_EQ(Solver().cells(2, 7).candidates, CandidateList::AllDigits());

  CalculateCommand(window);
  EXPECT_EQ(window.grid.GetCellText(2, 7), "4");
  // Solved, though far from uniquely.
  EXPECT_EQ(window.notices, std::vector<std::string>{"多解"});
}

}  // namespace
}  // namespace shudu
