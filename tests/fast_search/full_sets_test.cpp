// Every puzzle of the shared sets through Solve, as the window reads a board: each result must
// keep the givens and obey the rules, and, where qqwing is installed, be the solution qqwing
// finds (every puzzle of these sets has exactly one).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "solver/sudoku_solver.h"
#include "tests/support/puzzle_sets.h"
#include "tests/support/qqwing.h"
#include "tests/support/rules_check.h"
#include "tests/support/search_path_cases.h"

namespace shudu {
namespace {

// The board the window would read from the line: ReadFromGrid with the line's givens.
std::string SolveAsTheWindowReads(const SearchPath& path, const std::string& line, bool& failed,
                                  bool& valid) {
  Givens givens;
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      const char c = line[(row - 1) * 9 + (column - 1)];
      if (c >= '1' && c <= '9') givens(column, row) = c - '0';
    }
  }
  SudokuSolver solver;
  solver.ReadFromGrid(givens);
  CellGrid result;
  failed = solver.SolveOnPath(path, result);
  valid = IsValidSolutionOf(result, BoardFromLine(line));
  return LineFromBoard(result);
}

void SolveWholeSet(const SearchPath& path, const char* file_name) {
  const std::vector<std::string> puzzles = PuzzleLines(file_name);
  ASSERT_FALSE(puzzles.empty()) << PuzzleSetPath(file_name);

  // Started first: qqwing works through the set while this process solves it.
  QqwingRun qqwing(puzzles);

  std::vector<std::string> ours;
  ours.reserve(puzzles.size());
  for (std::size_t i = 0; i < puzzles.size(); ++i) {
    bool failed = true, valid = false;
    ours.push_back(SolveAsTheWindowReads(path, puzzles[i], failed, valid));
    EXPECT_FALSE(failed) << file_name << " line " << i + 1;
    EXPECT_TRUE(valid) << file_name << " line " << i + 1 << ": " << ours.back();
  }

  const std::optional<std::vector<std::string>> theirs = qqwing.Solutions();
  // Without the oracle the comparison did not run: skipped, after the rules checks above.
  if (!theirs) {
    GTEST_SKIP() << "qqwing is not on PATH: " << file_name << " checked against the rules only";
  }
  ASSERT_EQ(theirs->size(), puzzles.size()) << "qqwing's output for " << file_name;
  for (std::size_t i = 0; i < puzzles.size(); ++i) {
    EXPECT_EQ(ours[i], (*theirs)[i]) << file_name << " line " << i + 1 << ": " << puzzles[i];
  }
}

class EveryPuzzle : public OnEachSearchPath {};

TEST_P(EveryPuzzle, Hardest) { SolveWholeSet(path(), "hardest.txt"); }
TEST_P(EveryPuzzle, Top95) { SolveWholeSet(path(), "top95.txt"); }
TEST_P(EveryPuzzle, SeventeenClues) { SolveWholeSet(path(), "17clue.txt"); }

INSTANTIATE_SEARCH_PATHS(EveryPuzzle);

}  // namespace
}  // namespace shudu
