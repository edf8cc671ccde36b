#include "cli/result_text.h"

#include <gtest/gtest.h>

#include <string>

namespace shudu {
namespace {

// A valid solved board whose rows and columns differ, so a transposed print would show.
int SolutionValue(int column, int row) {
  return (3 * (row - 1) + (row - 1) / 3 + column - 1) % 9 + 1;
}

CellGrid SolvedBoard() {
  CellGrid board;
  for (int column = 1; column <= 9; ++column) {
    for (int row = 1; row <= 9; ++row) board(column, row).candidates = {SolutionValue(column, row)};
  }
  return board;
}

TEST(SolutionDigits, RowOrder) {
  std::string expected;
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      expected.push_back(static_cast<char>('0' + SolutionValue(column, row)));
    }
  }
  EXPECT_EQ(SolutionDigits(SolvedBoard()), expected);
}

TEST(SolutionDigits, NothingUnlessEveryCellIsOneDigit) {
  const CandidateList lists[] = {{}, {0}, {10}, {-3}, {1, 2}};
  for (const CandidateList& list : lists) {
    CellGrid board = SolvedBoard();
    board(9, 9).candidates = list;
    EXPECT_EQ(SolutionDigits(board), std::nullopt) << "list of size " << list.Size();
  }
}

TEST(CandidatesText, CellsInRowOrderJoinedLikeTheWindow) {
  std::string zeros = "0";
  for (int i = 1; i < 81; ++i) zeros += " 0";
  EXPECT_EQ(CandidatesText(CellGrid()), zeros);

  CellGrid board;
  board(2, 1).candidates = {1, 4, 9};
  board(1, 2).candidates = {};
  board(9, 9).candidates = {-3, 12};
  const std::string text = CandidatesText(board);
  EXPECT_EQ(text.substr(0, 10), "0 1,4,9 0 ");
  // Row 2 starts after the nine cells of row 1: eight of "0 " and one of "1,4,9 ".
  EXPECT_EQ(text.substr(2 * 8 + 6, 4), "- 0 ");
  EXPECT_EQ(text.substr(text.size() - 7), "0 -3,12");
}

}  // namespace
}  // namespace shudu
