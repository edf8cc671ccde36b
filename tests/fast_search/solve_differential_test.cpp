// Solve against the step-by-step search on the same boards: the return value, the result board
// and the solver's own propagated board must all be the same. Boards are chosen so that the
// step-by-step search ends quickly: some puzzles need millions of its trials.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "solver/sudoku_solver.h"
#include "tests/fast_search/board_checks.h"
#include "tests/support/puzzle_sets.h"

namespace {

// Both searches from the same board, each on a solver and a fresh result board of its own.
void ExpectSameOutcome(const CellGrid& board, const std::string& what) {
  SudokuSolver fast, reference;
  fast.cells = board;
  reference.cells = board;
  CellGrid fast_result, reference_result;
  const bool fast_failed = fast.Solve(fast_result);
  const bool reference_failed = reference.SolveStepByStep(reference_result);
  EXPECT_EQ(fast_failed, reference_failed) << what;
  EXPECT_EQ(fast_result, reference_result) << what;
  EXPECT_EQ(fast.cells, reference.cells) << what;
}

// The result of the step-by-step search alone.
bool StepByStepFails(const CellGrid& board, CellGrid& result) {
  SudokuSolver solver;
  solver.cells = board;
  return solver.SolveStepByStep(result);
}

// Lines on which the step-by-step search takes milliseconds, not minutes.
TEST(SolveMatchesStepByStep, SampleOfEachPuzzleSet) {
  const std::vector<std::pair<const char*, std::vector<int>>> samples = {
      {"17clue.txt", {5, 9, 11, 12, 529, 1031, 1506, 1508}},
      {"top95.txt", {8, 13, 19, 22, 25, 33, 37, 40, 43, 44, 52, 53, 54, 56, 60, 65, 86, 90, 92}},
      {"hardest.txt", {1, 2, 3, 5, 6, 7, 8, 9, 10, 11}},
  };
  for (const auto& [file, lines] : samples) {
    const std::vector<std::string> puzzles = PuzzleLines(file);
    for (const int line : lines) {
      ExpectSameOutcome(BoardFromLine(puzzles.at(line - 1)),
                        std::string(file) + " line " + std::to_string(line));
    }
  }
}

TEST(SolveMatchesStepByStep, BoardsWithManySolutions) {
  const std::vector<std::string> solved = {
      "859612437723854169164379528986147352375268914241593786432981675617425893598736241",
      "417369825632158947958724316825437169791586432346912758289643571573291684164875293",
      "145327698839654127672918543496185372218473956753296481367542819984761235521839764"};
  std::mt19937 rng(1234);
  for (int round = 0; round < 51; ++round) {
    const int givens = 10 + round % 17;  // 10..26
    const CellGrid board = KeepGivens(BoardFromLine(solved[round % solved.size()]), givens, rng);
    ExpectSameOutcome(board, "round " + std::to_string(round) + ", " + std::to_string(givens) +
                                 " givens: " + LineFromBoard(board));
  }
}

// Every single-given change of a few quick puzzles. Most leave no solution, many of them only
// after guessing; a few still have one.
TEST(SolveMatchesStepByStep, OneGivenChanged) {
  const std::vector<std::string> puzzles = PuzzleLines("hardest.txt");
  int failed_after_guessing = 0, solved = 0;
  for (const int line : {5, 8, 10}) {
    const std::string& puzzle = puzzles.at(line - 1);
    for (int i = 0; i < 81; ++i) {
      if (puzzle[i] == '.') continue;
      for (char digit = '1'; digit <= '9'; ++digit) {
        if (digit == puzzle[i]) continue;
        std::string changed = puzzle;
        changed[i] = digit;
        const CellGrid board = BoardFromLine(changed);
        ExpectSameOutcome(board, changed);
        CellGrid result;
        if (!StepByStepFails(board, result)) {
          ++solved;
        } else if (!(result == CellGrid())) {
          ++failed_after_guessing;
        }
      }
    }
  }
  // The point of the table: both outcomes, and failures that need trials, are covered.
  EXPECT_GT(failed_after_guessing, 10);
  EXPECT_GT(solved, 0);
}

TEST(SolveMatchesStepByStep, FilledBoards) {
  const std::string valid =
      "859612437723854169164379528986147352375268914241593786432981675617425893598736241";
  std::string swapped = valid;  // two cells of the last row swapped: columns 8 and 9 repeat
  std::swap(swapped[79], swapped[80]);
  std::string doubled = valid;  // row 1 holds 8 twice and no 9
  doubled[1] = '8';
  for (const std::string& board : {valid, swapped, doubled}) {
    ExpectSameOutcome(BoardFromLine(board), board);
  }
}

// Boards no reading of the window makes: lists in another order, values outside 1..9, repeats.
// The fast search must leave them to the step-by-step one, on this level and on every level
// below that still holds such a list.
TEST(SolveMatchesStepByStep, NonStandardBoards) {
  // A puzzle from hardest.txt with two givens taken away, which leaves thousands of solutions,
  // and one with a given changed, which leaves none: on both the order of the lists decides
  // the outcome.
  const std::vector<CellGrid> bases = {
      BoardFromLine("7..1..3........92....3.....1....47.8.......6............9...5.6.4.9.7...8....6.1."),
      BoardFromLine("7.....4...2..7..1...3..8.799..5..3...6..2..9...1.97..6...3..9...3..4..6...9..1.35")};
  struct Change {
    const char* what;
    int column, row;
    CandidateList list;
  };
  const std::vector<Change> changes = {
      {"descending list", 2, 1, {9, 8, 7, 6, 5, 4, 3, 2, 1}},
      {"two values swapped", 1, 2, {1, 2, 3, 4, 6, 5, 7, 8, 9}},
      {"zero among the values", 2, 2, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"ten among the values", 3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 10}},
      {"a negative value", 9, 9, {-3, 2, 4, 6, 8, 9}},
      {"a repeated value", 5, 5, {3, 3, 5, 6}},
      {"a solved 12", 8, 8, {12}},
      {"a solved 0", 4, 4, {0}},
  };
  for (std::size_t b = 0; b < bases.size(); ++b) {
    for (const Change& change : changes) {
      CellGrid board = bases[b];
      board(change.column, change.row).candidates = change.list;
      ExpectSameOutcome(board, "board " + std::to_string(b) + ": " + change.what);
    }
    CellGrid all_descending = bases[b];
    for (int column = 1; column <= 9; ++column) {
      for (int row = 1; row <= 9; ++row) {
        if (all_descending(column, row).candidates.Size() == 1) continue;
        all_descending(column, row).candidates = {9, 8, 7, 6, 5, 4, 3, 2, 1};
      }
    }
    ExpectSameOutcome(all_descending, "board " + std::to_string(b) + ": every open list descending");
  }
  ExpectSameOutcome(CellGrid(), "a fresh grid: 0 in every cell");
}

}  // namespace
