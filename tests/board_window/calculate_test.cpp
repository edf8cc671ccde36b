// The calculate command: a solution replaces the texts; a board without one keeps every text
// and shows the notice instead.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board_window/board_view.h"
#include "board_window/main_window.h"
#include "tests/board_window/fake_window.h"
#include "tests/board_window/grid_texts.h"
#include "tests/board_window/solver_fixture.h"

namespace {

using Calculate = WithSolver;

TEST_F(Calculate, AValidPuzzleShowsItsSolution) {
  FakeWindow window;
  SetUpBoard(window.grid);
  FillBoard(window.grid,
            "53..7...."
            "6..195..."
            ".98....6."
            "8...6...3"
            "4..8.3..1"
            "7...2...6"
            ".6....28."
            "...419..5"
            "....8..79");
  OnCalculate(window);
  EXPECT_EQ(BoardText(window.grid),
            "5 3 4 6 7 8 9 1 2 / 6 7 2 1 9 5 3 4 8 / 1 9 8 3 4 2 5 6 7 / "
            "8 5 9 7 6 1 4 2 3 / 4 2 6 8 5 3 7 9 1 / 7 1 3 9 2 4 8 5 6 / "
            "9 6 1 5 3 7 2 8 4 / 2 8 7 4 1 9 6 3 5 / 3 4 5 2 8 6 1 7 9");
  EXPECT_TRUE(window.notices.empty());
}

// Both ways of calculating, on an empty grid: the search's first board.
TEST_F(Calculate, AnEmptyGridShowsTheFirstBoardOfTheSearchByEitherTrigger) {
  const std::string first_board =
      "1 4 7 2 3 8 5 6 9 / 2 5 8 1 6 9 3 4 7 / 3 6 9 4 5 7 1 2 8 / "
      "4 7 1 3 8 2 6 9 5 / 5 8 2 6 9 1 4 7 3 / 6 9 3 5 7 4 2 8 1 / "
      "7 1 4 8 2 3 9 5 6 / 8 2 5 9 1 6 7 3 4 / 9 3 6 7 4 5 8 1 2";
  FakeWindow by_button;
  SetUpBoard(by_button.grid);
  OnCalculate(by_button);
  EXPECT_EQ(BoardText(by_button.grid), first_board);

  FakeWindow by_right_button;
  SetUpBoard(by_right_button.grid);
  OnGridRightButtonUp(by_right_button, 2, 123, 456);
  EXPECT_EQ(BoardText(by_right_button.grid), first_board);
  EXPECT_EQ(by_right_button.grid.GetCellText(4, 0), "4");
}

TEST_F(Calculate, ABoardWithoutSolutionKeepsEveryTextAndShowsTheNotice) {
  struct Text {
    int row, column;
    std::string text;
  };
  struct Case {
    std::string name;
    std::vector<Text> texts;
    bool fails_only_after_guessing;
  };
  const std::vector<Case> cases = {
      {"two 5s in a row", {{1, 1, "5"}, {1, 6, " 5"}, {7, 3, "1,2,3"}}, false},
      {"a cell that reads as 0", {{4, 4, "x"}, {2, 9, "8"}}, false},
      // Row 1 has no place left for 9: columns 4 to 9 are taken and the 9 below in box 1
      // bars columns 1 to 3. No cell loses its last candidate until a value is tried.
      {"no 9 fits in row 1",
       {{1, 4, "3"}, {1, 5, "4"}, {1, 6, "5"}, {1, 7, "6"}, {1, 8, "7"}, {1, 9, "8"},
        {2, 1, "9"}},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeWindow window;
    SetUpBoard(window.grid);
    for (const Text& t : c.texts) window.grid.SetCellText(t.row, t.column, t.text);
    const std::vector<std::string> before = AllTexts(window.grid);

    OnCalculate(window);

    EXPECT_EQ(AllTexts(window.grid), before);
    EXPECT_EQ(window.notices, std::vector<std::string>{"无解"});
    if (c.fails_only_after_guessing) {
      // The board that propagation left was open and without an empty cell.
      EXPECT_FALSE(g_solver->HasEmptyCell());
      EXPECT_FALSE(g_solver->IsSolved());
      EXPECT_FALSE(g_solver->HasConflict());
    }
  }
}

}  // namespace
