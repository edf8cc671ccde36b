/*
 * Sets one given in an 81-character line and checks that row r, column c of the text arrives in
 * the solver as cell (c, r).
 */
#include "cli/puzzle_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string WithCharacter(std::string line, std::size_t position, char c) {
  // Positions count from 1: row 2, column 7 is 9 + 7 = 16, index 15.
  line[position - 1] = c;
  return line;
}

TEST(PuzzleGivens, CharacterAtRowAndColumnIsCellOfColumnAndRow) {
  // Row 2, column 7 holds the only given.
  const PuzzleLine read = ReadPuzzleLine(WithCharacter(std::string(81, '.'), 9 + 7, '5'));
  ASSERT_EQ(read.kind, PuzzleLine::Kind::kPuzzle);

  SudokuSolver solver;
  solver.ReadFromGrid(PuzzleGivens(read.cells));
  EXPECT_EQ(solver.cells(7, 2).candidates, CandidateList({5}));
  EXPECT_EQ(solver.cells(2, 7).candidates, CandidateList::AllDigits());
  EXPECT_EQ(solver.cells(1, 1).candidates, CandidateList::AllDigits());
}

}  // namespace
