// What puzzles hand to the solver, read back through ReadFromGrid, and the text of a cell's
// candidates.
#include "puzzle_formats/givens.h"

#include <gtest/gtest.h>

#include <string>

namespace shudu {
namespace {

TEST(GivensOfCells, TheCellAtRowAndColumnIsTheBoardCellOfColumnAndRow) {
  // Row 2, column 7 holds the only given.
  std::string line(81, '.');
  line[9 + 7 - 1] = '5';
  const PuzzleLine read = ReadPuzzleLine(line);
  ASSERT_EQ(read.kind, PuzzleLine::Kind::kPuzzle);

  SudokuSolver solver;
  solver.ReadFromGrid(GivensOf(read.cells));
  EXPECT_EQ(solver.cells(7, 2).candidates, CandidateList({5}));
  EXPECT_EQ(solver.cells(2, 7).candidates, CandidateList::AllDigits());
  EXPECT_EQ(solver.cells(1, 1).candidates, CandidateList::AllDigits());
}

TEST(GivensOfTexts, AnEmptyOrUnreachedCellIsOpenAndAnyOtherTextItsNumber) {
  BoardTexts texts;
  texts(2, 7) = "5";
  texts(1, 1) = "";
  texts(9, 9) = " 0";      // not an empty cell: the number 0
  texts(3, 4) = "１２x";   // full-width digits
  SudokuSolver solver;
  solver.ReadFromGrid(GivensOf(texts));
  EXPECT_EQ(solver.cells(7, 2).candidates, CandidateList({5}));
  EXPECT_EQ(solver.cells(1, 1).candidates, CandidateList::AllDigits());
  EXPECT_EQ(solver.cells(9, 9).candidates, CandidateList({0}));
  EXPECT_EQ(solver.cells(4, 3).candidates, CandidateList({12}));
  EXPECT_EQ(solver.cells(5, 5).candidates, CandidateList::AllDigits());
}

TEST(CandidatesCellText, JoinsTheListInItsOwnOrder) {
  EXPECT_EQ(CandidatesCellText(CandidateList{}), "");
  EXPECT_EQ(CandidatesCellText(CandidateList{7}), "7");
  EXPECT_EQ(CandidatesCellText(CandidateList{9, 1, -4}), "9,1,-4");
}

}  // namespace
}  // namespace shudu
