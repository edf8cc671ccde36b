// Solve may decide a standard board with the fast search; whatever it does, it must leave the
// return value, the result board and its own board exactly as the step-by-step search does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "solver/sudoku_solver.h"
#include "tests/solver/boards.h"
#include "tests/support/puzzle_sets.h"

namespace {

struct Outcome {
  bool failed = false;
  CellGrid result;
  CellGrid own_board;
};

Outcome SolveCopy(const CellGrid& board, bool (SudokuSolver::*solve)(CellGrid&)) {
  SudokuSolver solver;
  solver.AssignCells(board);
  Outcome outcome;
  outcome.failed = (solver.*solve)(outcome.result);
  outcome.own_board = solver.cells;
  return outcome;
}

enum class Expect { kSolved, kFailsAtOnce, kFailsAfterGuessing, kEither };

struct Case {
  std::string name;
  CellGrid board;
  Expect expect;
};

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

std::vector<Case> Cases() {
  std::vector<Case> cases;
  const auto add = [&](std::string name, CellGrid board, Expect expect) {
    cases.push_back({std::move(name), std::move(board), expect});
  };
  const auto add_line = [&](std::string name, const std::string& line, Expect expect) {
    add(name + " " + line, BoardFromLine(line), expect);
  };

  for (int n = 1; n <= 12; ++n) add_line("hardest", Line("hardest.txt", n), Expect::kSolved);
  for (int n : {8, 13, 19, 53, 86}) add_line("top95", Line("top95.txt", n), Expect::kSolved);
  for (int n : {5, 11}) add_line("17clue", Line("17clue.txt", n), Expect::kSolved);

  // Few givens: many solutions, of which both must report the same first one.
  add_line("empty", std::string(81, '.'), Expect::kSolved);
  add_line("one given", std::string(40, '.') + "5" + std::string(40, '.'), Expect::kSolved);
  add_line("few givens", FirstGivens(Line("hardest.txt", 1), 10), Expect::kSolved);
  add_line("few givens", FirstGivens(Line("top95.txt", 8), 12), Expect::kSolved);
  add_line("few givens", FirstGivens(Line("17clue.txt", 5), 12), Expect::kSolved);

  // One given changed: no solution left (counted with qqwing).
  for (const auto& [position, digit] : {std::pair{5, '1'}, {6, '3'}, {9, '6'}, {36, '6'}}) {
    add_line("no solution", Changed(Line("hardest.txt", 1), position, digit),
             Expect::kFailsAfterGuessing);
  }
  add_line("no solution", Changed(Line("hardest.txt", 1), 32, '9'), Expect::kFailsAtOnce);
  add_line("no solution", Changed(Line("top95.txt", 1), 28, '7'), Expect::kFailsAfterGuessing);
  add_line("no solution", Changed(Line("top95.txt", 1), 49, '4'), Expect::kFailsAfterGuessing);
  add_line("no solution", Changed(Line("17clue.txt", 1), 9, '5'), Expect::kFailsAfterGuessing);
  const std::string pigeonhole =
      "........." "........." "9........" "63......." "74......." "15......." "36......."
      "47......." "28.......";
  add_line("no solution", pigeonhole, Expect::kFailsAfterGuessing);

  std::string repeated(kEmptyBoardSolution);
  std::swap(repeated[0], repeated[1]);
  add_line("filled", std::string(kEmptyBoardSolution), Expect::kSolved);
  add_line("filled with a repeat", repeated, Expect::kFailsAtOnce);

  // Not standard: the step-by-step way, at least at the top level.
  add("descending lists, empty", EditOpenLists(std::string(81, '.'), false, Descending),
      Expect::kEither);
  add("descending lists", EditOpenLists(Line("hardest.txt", 1), false, Descending),
      Expect::kEither);
  add("descending lists, no solution", EditOpenLists(pigeonhole, false, Descending),
      Expect::kEither);
  // Only the branching cell out of order: every trial board is standard again.
  add("branching cell descending", EditOpenLists(Line("hardest.txt", 2), true, Descending),
      Expect::kEither);
  add("branching cell with a repeat and a zero",
      EditOpenLists(Line("hardest.txt", 3), true,
                    [](const CandidateList&) { return CandidateList{2, 0, 9, 2, 1, 3, 4, 5, 6}; }),
      Expect::kEither);
  add("value 12 in open lists",
      EditOpenLists(Line("hardest.txt", 4), false,
                    [](const CandidateList& list) {
                      CandidateList with = list;
                      if (with.Size() < CandidateList::kCapacity) with.Append(12);
                      return with;
                    }),
      Expect::kEither);
  return cases;
}

TEST(FastPathTest, SameOutcomeAsStepByStep) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const Outcome fast = SolveCopy(c.board, &SudokuSolver::Solve);
    const Outcome reference = SolveCopy(c.board, &SudokuSolver::SolveStepByStep);
    EXPECT_EQ(fast.failed, reference.failed);
    EXPECT_EQ(fast.result, reference.result);
    EXPECT_EQ(fast.own_board, reference.own_board);

    switch (c.expect) {
      case Expect::kSolved:
        EXPECT_FALSE(reference.failed);
        break;
      case Expect::kFailsAtOnce:
        EXPECT_TRUE(reference.failed);
        EXPECT_EQ(reference.result, CellGrid());
        break;
      case Expect::kFailsAfterGuessing:
        EXPECT_TRUE(reference.failed);
        EXPECT_NE(reference.result, CellGrid());
        break;
      case Expect::kEither:
        break;
    }
  }
}

}  // namespace
