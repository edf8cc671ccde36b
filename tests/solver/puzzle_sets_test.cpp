// Samples of the shared puzzle sets: every reported solution keeps the givens and obeys the
// rules, and matches qqwing's where qqwing is installed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver/sudoku_solver.h"
#include "tests/support/puzzle_sets.h"
#include "tests/support/qqwing.h"
#include "tests/support/rules_check.h"
#include "tests/support/shared_boards.h"

namespace shudu {
namespace {

using SolveEntry = bool (SudokuSolver::*)(CellGrid&);

void ExpectSolvedLikeQqwing(SolveEntry solve, const std::vector<std::string>& puzzles) {
  QqwingRun qqwing(puzzles);
  std::vector<std::string> ours;
  for (const std::string& puzzle : puzzles) {
    SudokuSolver solver;
    solver.AssignCells(BoardFromLine(puzzle));
    CellGrid result;
    EXPECT_FALSE((solver.*solve)(result)) << puzzle;
    ours.push_back(LineFromBoard(result));
    EXPECT_TRUE(IsValidSolutionOf(result, BoardFromLine(puzzle)))
        << puzzle << " gave " << ours.back();
  }
  const std::optional<std::vector<std::string>> theirs = qqwing.Solutions();
  if (!theirs) GTEST_SKIP() << "qqwing is not on PATH: solutions checked against the rules only";
  EXPECT_EQ(ours, *theirs);
}

std::vector<std::string> Concat(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A search that accepted any board of single candidates would stop on these two at a board that
// repeats a digit in a unit.
TEST(PuzzleSetsTest, RepeatTrapLinesGiveTheirValidSolution) {
  ExpectSolvedLikeQqwing(&SudokuSolver::Solve, PuzzleLines("17clue.txt", {213, 266}));
}

TEST(PuzzleSetsTest, SolveOnSamplesOfEverySet) {
  std::vector<int> every_500th;
  for (int line = 1; line <= 49153; line += 500) every_500th.push_back(line);
  ExpectSolvedLikeQqwing(&SudokuSolver::Solve,
                         Concat({PuzzleLines("hardest.txt"), PuzzleLines("top95.txt"),
                                 PuzzleLines("17clue.txt", every_500th)}));
}

// Only puzzles on which branching step by step ends within milliseconds.
TEST(PuzzleSetsTest, StepByStepOnQuickSamples) {
  ExpectSolvedLikeQqwing(&SudokuSolver::SolveStepByStep,
                         Concat({PuzzleLines("hardest.txt"),
                                 PuzzleLines("top95.txt", {8, 13, 19, 22, 25, 53, 65, 86}),
                                 PuzzleLines("17clue.txt", {5, 9, 11, 12, 85})}));
}

}  // namespace
}  // namespace shudu
