// The undo history's bounds: it keeps the newest steps within its count and its bytes, and a
// board too large to keep is never copied.
#include "board_window/board_history.h"

#include <gtest/gtest.h>

#include <string>

namespace shudu {
namespace {

TEST(BoardHistory, KeepsTheNewestStepsUpToItsCount) {
  GridModel grid;
  BoardHistory history;
  const std::size_t changes = BoardHistory::kMaxSteps + 5;
  for (std::size_t i = 1; i <= changes; ++i) {
    history.Record(grid, [&] { grid.SetCellText(1, 1, std::to_string(i)); });
  }
  EXPECT_EQ(history.UndoDepth(), BoardHistory::kMaxSteps);
  while (history.Undo(grid)) {
  }
  // Back to the oldest state kept: the first five changes are gone.
  EXPECT_EQ(grid.GetCellText(1, 1), "5");
  EXPECT_EQ(history.RedoDepth(), BoardHistory::kMaxSteps);
}

// As loading an 8 MiB file again and again: the texts kept stay within the budget.
TEST(BoardHistory, KeepsTheNewestStepsWithinItsBytes) {
  GridModel grid;
  BoardHistory history;
  const std::size_t size = std::size_t{8} << 20;
  for (int load = 0; load < 20; ++load) {
    history.Record(grid, [&] { grid.SetCellText(1, 1, std::string(size, 'a' + load)); });
  }
  EXPECT_LE(history.Bytes(), BoardHistory::kMaxBytes);
  EXPECT_GE(history.UndoDepth(), 1u);
  EXPECT_LT(history.UndoDepth(), 20u);
  // The newest step still undoes.
  ASSERT_TRUE(history.Undo(grid));
  EXPECT_EQ(grid.GetCellText(1, 1), std::string(size, 'a' + 18));
}

TEST(BoardHistory, ABoardTooLargeToKeepForgetsTheHistory) {
  GridModel grid;
  BoardHistory history;
  history.Record(grid, [&] { grid.SetCellText(2, 2, "5"); });
  history.Record(grid, [&] { grid.SetCellText(1, 1, std::string(BoardHistory::kMaxBytes + 1, '7')); });
  EXPECT_EQ(history.UndoDepth(), 0u);
  EXPECT_FALSE(history.Undo(grid));
  history.Record(grid, [&] { grid.SetCellText(3, 3, "6"); });
  EXPECT_EQ(history.UndoDepth(), 0u);
  history.Record(grid, [&] { grid.SetCellText(1, 1, ""); });
  history.Record(grid, [&] { grid.SetCellText(3, 3, ""); });
  EXPECT_EQ(history.UndoDepth(), 1u);
}

TEST(BoardHistory, ANestedRecordIsPartOfTheOuterStepAndNoChangeIsNoStep) {
  GridModel grid;
  BoardHistory history;
  history.Record(grid, [&] {
    grid.SetCellText(1, 1, "1");
    history.Record(grid, [&] { grid.SetCellText(1, 2, "2"); });
  });
  history.Record(grid, [&] { grid.SetCellText(1, 1, "1"); });
  // Header cells are no part of the board.
  history.Record(grid, [&] { grid.SetCellText(0, 3, "x"); });
  EXPECT_EQ(history.UndoDepth(), 1u);
  history.Undo(grid);
  EXPECT_EQ(grid.GetCellText(1, 1), "");
  EXPECT_EQ(grid.GetCellText(1, 2), "");
}

}  // namespace
}  // namespace shudu
