// Solve against the step-by-step search on the same boards: the return value, the result board
// and the solver's own propagated board must all be the same. Boards are chosen so that the
// step-by-step search ends quickly: some puzzles need millions of its trials.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "solver/sudoku_solver.h"
#include "tests/fast_search/board_checks.h"
#include "tests/support/puzzle_sets.h"
#include "tests/support/search_path_cases.h"
#include "tests/support/shared_boards.h"

namespace shudu {
namespace {

class SolveMatchesStepByStep : public OnEachSearchPath {};

// What the step-by-step search does with a board besides agreeing with Solve.
enum class Expect {
  kSolved,
  kFailsAtOnce,         // the rule alone refutes it: the result board is left fresh
  kFailsAfterGuessing,  // only trials do: the result board holds the last trial's start
  kEither,
};

struct Case {
  std::string what;
  CellGrid board;
  Expect expect = Expect::kEither;
};

// Both searches from the same board, each on a solver and a fresh result board of its own.
void ExpectSameOutcome(const SearchPath& path, const Case& c) {
  SCOPED_TRACE(c.what);
  SudokuSolver fast, reference;
  fast.cells = c.board;
  reference.cells = c.board;
  CellGrid fast_result, reference_result;
  const bool fast_failed = fast.SolveOnPath(path, fast_result);
  const bool reference_failed = reference.SolveStepByStep(reference_result);
  EXPECT_EQ(fast_failed, reference_failed);
  EXPECT_EQ(fast_result, reference_result);
  EXPECT_EQ(fast.cells, reference.cells);
  switch (c.expect) {
    case Expect::kSolved:
      EXPECT_FALSE(reference_failed);
      break;
    case Expect::kFailsAtOnce:
      EXPECT_TRUE(reference_failed);
      EXPECT_EQ(reference_result, CellGrid());
      break;
    case Expect::kFailsAfterGuessing:
      EXPECT_TRUE(reference_failed);
      EXPECT_NE(reference_result, CellGrid());
      break;
    case Expect::kEither:
      break;
  }
}

Case LineCase(const std::string& what, const std::string& line, Expect expect) {
  return {what + " " + line, BoardFromLine(line), expect};
}

std::string Line(const char* file, int number) { return PuzzleLines(file, {number})[0]; }

// A puzzle line with the given at a row-major position changed to another digit.
std::string Changed(std::string line, int position, char digit) {
  line.at(position) = digit;
  return line;
}

// A puzzle line that keeps only its first `keep` givens, in row order.
std::string FirstGivens(std::string line, int keep) {
  for (char& c : line) {
    if (c != '.' && keep-- <= 0) c = '.';
  }
  return line;
}

// Lines on which the step-by-step search takes milliseconds, not minutes.
TEST_P(SolveMatchesStepByStep, PuzzlesOfEachSet) {
  const std::vector<std::pair<const char*, std::vector<int>>> samples = {
      {"17clue.txt", {5, 9, 11, 12, 529, 1031, 1506, 1508}},
      {"top95.txt", {8, 13, 19, 22, 25, 33, 37, 40, 43, 44, 52, 53, 54, 56, 60, 65, 86, 90, 92}},
      {"hardest.txt", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
  };
  for (const auto& [file, lines] : samples) {
    const std::vector<std::string> puzzles = PuzzleLines(file);
    for (const int line : lines) {
      ExpectSameOutcome(path(), {std::string(file) + " line " + std::to_string(line),
                         BoardFromLine(puzzles.at(line - 1)), Expect::kSolved});
    }
  }
}

// Few givens: many solutions, of which both must report the same first one. The fast search
// rarely meets the smallest first on these.
TEST_P(SolveMatchesStepByStep, BoardsWithManySolutions) {
  std::vector<Case> cases = {
      LineCase("empty", std::string(81, '.'), Expect::kSolved),
      LineCase("one given", std::string(40, '.') + "5" + std::string(40, '.'), Expect::kSolved),
      LineCase("few givens", FirstGivens(Line("hardest.txt", 1), 10), Expect::kSolved),
      LineCase("few givens", FirstGivens(Line("top95.txt", 8), 12), Expect::kSolved),
      LineCase("few givens", FirstGivens(Line("17clue.txt", 5), 12), Expect::kSolved),
  };
  const std::vector<std::string_view> solved = {kSeventeenGivens[0].solution,
                                                kSeventeenGivens[1].solution, kOtherGrid};
  std::mt19937 rng(1234);
  for (int round = 0; round < 51; ++round) {
    const int givens = 10 + round % 17;  // 10..26
    const CellGrid board = KeepGivens(BoardFromLine(solved[round % solved.size()]), givens, rng);
    cases.push_back({"round " + std::to_string(round) + ", " + std::to_string(givens) +
                         " givens: " + LineFromBoard(board),
                     board, Expect::kSolved});
  }
  for (const Case& c : cases) ExpectSameOutcome(path(), c);
}

// Givens changed so that no solution is left (counted with qqwing).
TEST_P(SolveMatchesStepByStep, BoardsWithoutSolution) {
  std::vector<Case> cases;
  for (const auto& [position, digit] : {std::pair{5, '1'}, {6, '3'}, {9, '6'}, {36, '6'}}) {
    cases.push_back(LineCase("no solution", Changed(Line("hardest.txt", 1), position, digit),
                             Expect::kFailsAfterGuessing));
  }
  cases.push_back(LineCase("no solution", Changed(Line("hardest.txt", 1), 32, '9'),
                           Expect::kFailsAtOnce));
  cases.push_back(LineCase("no solution", Changed(Line("top95.txt", 1), 28, '7'),
                           Expect::kFailsAfterGuessing));
  cases.push_back(LineCase("no solution", Changed(Line("top95.txt", 1), 49, '4'),
                           Expect::kFailsAfterGuessing));
  cases.push_back(LineCase("no solution", Changed(Line("17clue.txt", 1), 9, '5'),
                           Expect::kFailsAfterGuessing));
  // Two open cells of column 1 left with only the digits 1 and 2, which rows 1 and 2 both need.
  cases.push_back(LineCase("pigeonhole",
                           "........." "........." "9........" "63......." "74......." "15......."
                           "36......." "47......." "28.......",
                           Expect::kFailsAfterGuessing));
  for (const Case& c : cases) ExpectSameOutcome(path(), c);
}

// The result board a caller hands in may hold anything, lists out of order too: both searches
// leave the same board there, whatever it held.
TEST_P(SolveMatchesStepByStep, WhateverTheResultBoardHeld) {
  CellGrid held;
  for (int i = 0; i < 81; ++i) held.AtIndex(i).candidates = {9, 8, 7, 6, 5, 4, 3, 2, 1};
  const std::string pigeonhole =
      "........." "........." "9........" "63......." "74......." "15......." "36......."
      "47......." "28.......";
  for (const std::string& line : {pigeonhole, Changed(Line("hardest.txt", 1), 5, '1'),
                                  Line("hardest.txt", 1)}) {
    SCOPED_TRACE(line);
    SudokuSolver fast, reference;
    fast.cells = BoardFromLine(line);
    reference.cells = fast.cells;
    CellGrid fast_result = held, reference_result = held;
    EXPECT_EQ(fast.SolveOnPath(path(), fast_result), reference.SolveStepByStep(reference_result));
    EXPECT_EQ(fast_result, reference_result);
    EXPECT_EQ(fast.cells, reference.cells);
  }
}

// Every single-given change of a few quick puzzles. Most leave no solution, many of them only
// after guessing; a few still have one.
TEST_P(SolveMatchesStepByStep, OneGivenChanged) {
  const std::vector<std::string> puzzles = PuzzleLines("hardest.txt");
  int failed_after_guessing = 0, solved = 0;
  for (const int line : {5, 8, 10}) {
    const std::string& puzzle = puzzles.at(line - 1);
    for (int i = 0; i < 81; ++i) {
      if (puzzle[i] == '.') continue;
      for (char digit = '1'; digit <= '9'; ++digit) {
        if (digit == puzzle[i]) continue;
        const std::string changed = Changed(puzzle, i, digit);
        const CellGrid board = BoardFromLine(changed);
        ExpectSameOutcome(path(), {changed, board});
        SudokuSolver solver;
        solver.cells = board;
        CellGrid result;
        if (!solver.SolveStepByStep(result)) {
          ++solved;
        } else if (!(result == CellGrid())) {
          ++failed_after_guessing;
        }
      }
    }
  }
  // The point of the sweep: both outcomes, and failures that need trials, are covered.
  EXPECT_GT(failed_after_guessing, 10);
  EXPECT_GT(solved, 0);
}

TEST_P(SolveMatchesStepByStep, FilledBoards) {
  const std::string valid(kSeventeenGivens[0].solution);
  std::string swapped = valid;  // two cells of the last row swapped: columns 8 and 9 repeat
  std::swap(swapped[79], swapped[80]);
  std::string doubled = valid;  // row 1 holds 8 twice and no 9
  doubled[1] = '8';
  std::string first_two_swapped(kEmptyBoardSolution);
  std::swap(first_two_swapped[0], first_two_swapped[1]);
  const std::vector<Case> cases = {
      LineCase("valid", valid, Expect::kSolved),
      LineCase("the empty board's solution", std::string(kEmptyBoardSolution), Expect::kSolved),
      LineCase("swapped", swapped, Expect::kFailsAtOnce),
      LineCase("doubled", doubled, Expect::kFailsAtOnce),
      LineCase("first two swapped", first_two_swapped, Expect::kFailsAtOnce),
  };
  for (const Case& c : cases) ExpectSameOutcome(path(), c);
}

// The board of a puzzle line with the lists of its open cells rewritten; first_only stops after
// the first open cell in column order, the cell the search branches on.
CellGrid EditOpenLists(std::string_view line, bool first_only,
                       const std::function<CandidateList(const CandidateList&)>& edit) {
  CellGrid board = BoardFromLine(line);
  for (int column = 1; column <= 9; ++column) {
    for (int row = 1; row <= 9; ++row) {
      CandidateList& list = board(column, row).candidates;
      if (list.Size() < 2) continue;
      list = edit(list);
      if (first_only) return board;
    }
  }
  return board;
}

CandidateList Descending(const CandidateList& list) {
  CandidateList reversed;
  for (int k = list.Size(); k >= 1; --k) reversed.Append(list.At(k));
  return reversed;
}

// Boards no reading of the window makes: lists in another order, values outside 1..9, repeats.
// The fast search must leave them to the step-by-step one, on this level and on every level
// below that still holds such a list.
TEST_P(SolveMatchesStepByStep, NonStandardBoards) {
  std::vector<Case> cases = {{"a fresh grid: 0 in every cell", CellGrid()}};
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
      cases.push_back({"board " + std::to_string(b) + ": " + change.what, board});
    }
    CellGrid all_descending = bases[b];
    for (int column = 1; column <= 9; ++column) {
      for (int row = 1; row <= 9; ++row) {
        if (all_descending(column, row).candidates.Size() == 1) continue;
        all_descending(column, row).candidates = {9, 8, 7, 6, 5, 4, 3, 2, 1};
      }
    }
    cases.push_back({"board " + std::to_string(b) + ": every open list descending",
                     all_descending});
  }
  const std::string pigeonhole =
      "........." "........." "9........" "63......." "74......." "15......." "36......."
      "47......." "28.......";
  cases.push_back({"descending lists, empty", EditOpenLists(std::string(81, '.'), false, Descending)});
  cases.push_back({"descending lists", EditOpenLists(Line("hardest.txt", 1), false, Descending)});
  cases.push_back({"descending lists, no solution", EditOpenLists(pigeonhole, false, Descending)});
  // Only the branching cell out of order: every trial board is standard again.
  cases.push_back(
      {"branching cell descending", EditOpenLists(Line("hardest.txt", 2), true, Descending)});
  cases.push_back({"branching cell with a repeat and a zero",
                   EditOpenLists(Line("hardest.txt", 3), true, [](const CandidateList&) {
                     return CandidateList{2, 0, 9, 2, 1, 3, 4, 5, 6};
                   })});
  cases.push_back({"value 12 in open lists",
                   EditOpenLists(Line("hardest.txt", 4), false, [](const CandidateList& list) {
                     CandidateList with = list;
                     if (with.Size() < CandidateList::kCapacity) with.Append(12);
                     return with;
                   })});
  for (const Case& c : cases) ExpectSameOutcome(path(), c);
}

INSTANTIATE_SEARCH_PATHS(SolveMatchesStepByStep);

}  // namespace
}  // namespace shudu
