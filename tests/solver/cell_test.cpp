// The inline candidate list and the board: order, the digit mask, and the checked indices.
#include "solver/cell.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/fatal.h"

#include "solver/sudoku_solver.h"
#include "tests/support/fatal_status.h"
#include "tests/support/puzzle_sets.h"
#include "tests/support/shared_boards.h"

namespace shudu {
namespace {

TEST(CandidateListTest, ContainsFollowsRemovalsWithRepeatsAndOddValues) {
  // The repeated 5 shows that membership has to outlast the first removal, and 0, -3 and 12 that
  // values which are no digits are still found and removed.
  CandidateList list{5, 2, 5, 0, -3, 12};
  EXPECT_TRUE(list.RemoveFirst(5));
  EXPECT_EQ(list, (CandidateList{2, 5, 0, -3, 12}));
  EXPECT_TRUE(list.Contains(5)) << "the second 5 is still held";
  EXPECT_TRUE(list.RemoveFirst(5));
  EXPECT_FALSE(list.Contains(5));
  EXPECT_FALSE(list.RemoveFirst(5));
  EXPECT_TRUE(list.Contains(0));
  EXPECT_TRUE(list.Contains(-3));
  EXPECT_TRUE(list.Contains(12));
  EXPECT_FALSE(list.Contains(10));
  EXPECT_TRUE(list.RemoveFirst(-3));
  EXPECT_FALSE(list.Contains(-3));
  EXPECT_EQ(list, (CandidateList{2, 0, 12}));
  // Bit d of the mask stands for digit d. From {2, 0, 12} only bit 2 is set, since 0 and 12 are
  // outside 1..9 and leave no mark.
  EXPECT_EQ(list.DigitMask(), 1u << 2);
}

TEST(CandidateListTest, EqualityIsSizeAndValuesInOrder) {
  CandidateList shortened{1, 2, 3};
  shortened.RemoveFirst(3);  // leaves a stale value behind the end
  // Comparison has to stop at the size: the 3 left behind the end must not count.
  EXPECT_EQ(shortened, (CandidateList{1, 2}));
  EXPECT_NE((CandidateList{1, 2}), (CandidateList{2, 1}));
  EXPECT_NE((CandidateList{1, 2}), (CandidateList{1, 2, 2}));
  EXPECT_EQ(CandidateList::AllDigits(), (CandidateList{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // 0x3FE is bits 1 to 9 set and bit 0 clear, one bit for each digit.
  EXPECT_EQ(CandidateList::AllDigits().DigitMask(), 0x3FE);
}

TEST(CellGridTest, FreshGridHoldsZeroEverywhereAndCopiesAreDeep) {
  CellGrid board;
  for (int column = 1; column <= 9; ++column) {
    for (int row = 1; row <= 9; ++row) {
      EXPECT_EQ(board(column, row).candidates, CandidateList{0}) << column << "," << row;
    }
  }
  board(2, 7).candidates = CandidateList{4, 8};
  CellGrid copy = board;
  // The copy now holds {8} there, while the board it was made from must still hold {4, 8}.
  copy(2, 7).candidates.RemoveFirst(4);
  EXPECT_EQ(board(2, 7).candidates, (CandidateList{4, 8}));
  EXPECT_NE(copy, board);
  // The first index is the column: (2, 7) and (7, 2) are different cells.
  EXPECT_EQ(board(7, 2).candidates, CandidateList{0});
}

using CellDeathTest = ::testing::Test;

// Leaves a trace on stderr, the stream EXPECT_EXIT matches against, so a missing line shows that
// the action did not run.
void MarkExitAction() { std::fputs("exit action ran\n", stderr); }

// The fatal path: status -1, and the exit actions are dropped, not run.
TEST_F(CellDeathTest, IndexOutsideTheBoardIsFatal) {
  const CellGrid board;
  // Each pair puts one index just past an end, 0 or 10, and keeps the other valid, so both indices
  // are checked at both ends.
  for (const auto& [column, row] : {std::pair{0, 5}, {10, 5}, {5, 0}, {5, 10}}) {
    // The block runs in a child process, so the action registered there does not stay behind in
    // the test program.
    EXPECT_EXIT(
        {
          RegisterExitAction(MarkExitAction);
          (void)board(column, row);
        },
        ::testing::ExitedWithCode(kFatalStatus),
        ::testing::AllOf(::testing::HasSubstr("outside 1..9"),
                         ::testing::Not(::testing::HasSubstr("exit action ran"))))
        << column << "," << row;
  }
}

// Positions count from 1, so a list of two accepts 1 and 2; 0 and 3 are the nearest wrong ones,
// and an empty list has no valid position at all.
TEST_F(CellDeathTest, PositionOutsideTheListIsFatal) {
  const CandidateList list{3, 5};
  EXPECT_EXIT((void)list.At(0), ::testing::ExitedWithCode(kFatalStatus), "position 0");
  EXPECT_EXIT((void)list.At(3), ::testing::ExitedWithCode(kFatalStatus), "position 3");
  EXPECT_EXIT((void)CandidateList{}.At(1), ::testing::ExitedWithCode(kFatalStatus), "position 1");
}

TEST_F(CellDeathTest, TenthValueIsFatal) {
  EXPECT_EXIT(CandidateList::AllDigits().Append(1), ::testing::ExitedWithCode(kFatalStatus),
              "more than 9");
  // The list is in parentheses because the macro would otherwise take its commas as separators
  // between arguments.
  EXPECT_EXIT((CandidateList{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
              ::testing::ExitedWithCode(kFatalStatus), "more than 9");
}

}  // namespace
}  // namespace shudu
