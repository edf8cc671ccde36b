// The calculate command: which board it shows. That it keeps every text or shows a whole
// solution, whatever was typed, is robustness_test.cpp's table.
#include <string>

#include <gtest/gtest.h>

#include "board_window/board_view.h"
#include "board_window/main_window.h"
#include "tests/board_window/fake_window.h"
#include "tests/board_window/grid_texts.h"
#include "tests/board_window/solver_fixture.h"

namespace shudu {
namespace {

using Calculate = WithSolver;

// Both ways of calculating, on an empty grid: the search's first board.
TEST_F(Calculate, AnEmptyGridShowsTheFirstBoardOfTheSearchByEitherTrigger) {
  const std::string first_board =
      "1 4 7 2 3 8 5 6 9 / 2 5 8 1 6 9 3 4 7 / 3 6 9 4 5 7 1 2 8 / "
      "4 7 1 3 8 2 6 9 5 / 5 8 2 6 9 1 4 7 3 / 6 9 3 5 7 4 2 8 1 / "
      "7 1 4 8 2 3 9 5 6 / 8 2 5 9 1 6 7 3 4 / 9 3 6 7 4 5 8 1 2";
  FakeWindow by_button;
  SetUpBoard(by_button.grid);
  CalculateCommand(by_button);
  EXPECT_EQ(BoardText(by_button.grid), first_board);

  FakeWindow by_right_button;
  SetUpBoard(by_right_button.grid);
  RightButtonUpCommand(by_right_button, 2, 123, 456);
  EXPECT_EQ(BoardText(by_right_button.grid), first_board);
  EXPECT_EQ(by_right_button.grid.GetCellText(4, 0), "4");
}

}  // namespace
}  // namespace shudu
