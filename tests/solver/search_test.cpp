// The search's outcomes: return value, result board and the solver's own board. Every case
// runs through both entries, the fast-capable Solve and the step-by-step reference.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "solver/sudoku_solver.h"
#include "tests/solver/boards.h"
#include "tests/support/puzzle_sets.h"
#include "tests/support/rules_check.h"

namespace {

struct Entry {
  const char* name;
  bool (SudokuSolver::*solve)(CellGrid&);
  friend void PrintTo(const Entry& entry, std::ostream* out) { *out << entry.name; }
};

class SearchTest : public ::testing::TestWithParam<Entry> {
 protected:
  bool Run(SudokuSolver& solver, CellGrid& result) { return (solver.*GetParam().solve)(result); }
};

// Solved by the rule alone: each pass fixes more cells until none is open.
constexpr std::string_view kEasyPuzzle =
    ".........2.3.8....7.1..9....25.....1.4..1.8.3.7...42......7.....3924.57.5....81..";

TEST_P(SearchTest, PropagationAloneSolves) {
  SudokuSolver solver;
  solver.AssignCells(BoardFromLine(kEasyPuzzle));
  CellGrid result;
  EXPECT_FALSE(Run(solver, result));
  EXPECT_TRUE(solver.IsSolved()) << "no trial was needed";
  EXPECT_EQ(result, solver.cells);
  EXPECT_TRUE(IsValidSolutionOf(result, BoardFromLine(kEasyPuzzle))) << LineFromBoard(result);
}

TEST_P(SearchTest, FilledValidBoardComesBackUnchanged) {
  const CellGrid filled = BoardFromLine(kEmptyBoardSolution);
  SudokuSolver solver;
  solver.AssignCells(filled);
  CellGrid result;
  EXPECT_FALSE(Run(solver, result));
  EXPECT_EQ(result, filled);
  EXPECT_EQ(solver.cells, filled);
}

// Boards on which the search fails before any trial: the result board stays as it was given.
TEST_P(SearchTest, ContradictionBeforeAnyTrialLeavesResultUntouched) {
  std::string repeated(kEmptyBoardSolution);
  std::swap(repeated[0], repeated[1]);  // filled, but column 1 and column 2 now repeat a digit
  struct Case {
    const char* name;
    CellGrid board;
  };
  std::vector<Case> cases = {
      {"filled board with a repeated digit", BoardFromLine(repeated)},
      {"two equal givens in a box", BoardFromLine("1.........1" + std::string(70, '.'))},
      // Row 1 leaves (9, 1) only the 9 that column 9 then takes away.
      {"propagation empties a cell", BoardFromLine("12345678." "........9" + std::string(63, '.'))},
  };
  Case zero{"a cell read as 0", BoardFromLine(std::string(81, '.'))};
  zero.board(4, 6).candidates = CandidateList{0};
  cases.push_back(zero);
  Case twelve{"a cell read as 12", BoardFromLine(kEasyPuzzle)};
  twelve.board(9, 9).candidates = CandidateList{12};
  cases.push_back(twelve);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SudokuSolver solver;
    solver.AssignCells(c.board);
    CellGrid result;  // fresh: [0] everywhere
    EXPECT_TRUE(Run(solver, result));
    EXPECT_EQ(result, CellGrid());
    EXPECT_TRUE(IsPropagated(solver));
  }
}

TEST_P(SearchTest, EmptyBoardGivesTheFirstSolutionInColumnOrder) {
  SudokuSolver solver;
  solver.ReadFromGrid(Givens());
  CellGrid result;
  EXPECT_FALSE(Run(solver, result));
  EXPECT_EQ(LineFromBoard(result), kEmptyBoardSolution);
  EXPECT_EQ(solver.cells, BoardFromLine(std::string(81, '.'))) << "the rule alone does nothing";
}

// Three cells of box 1 that can only take 1 or 2: no solution, but the rule cannot see it
// until a guess has fixed one of them. The guesses lie `depth` levels deep.
TEST_P(SearchTest, FailureAfterGuessingLeavesTheLastTrialsStart) {
  struct Case {
    int depth;
    std::string_view line;
  };
  const Case cases[] = {
      // Column 1 is the pigeonhole: (1, 1..3) hold [1, 2].
      {1, ".9......." "........." "........." "3........" "4........" "5........"
          "6........" "7........" "8........"},
      // Column 2 is the pigeonhole; (1, 1) and (1, 2) hold [5, 8] and are guessed first.
      {2, "........." "........." "9........" "63......." "74......." "15......."
          "36......." "47......." "28......."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    SudokuSolver solver;
    solver.AssignCells(BoardFromLine(c.line));
    CellGrid result;
    EXPECT_TRUE(Run(solver, result));
    EXPECT_TRUE(IsPropagated(solver));

    // Rebuild the last trial set up: at every level the branching cell takes its last value.
    SudokuSolver level;
    level.AssignCells(solver.cells);
    CellGrid expected;
    for (int d = 1; d <= c.depth; ++d) {
      EXPECT_FALSE(level.HasEmptyCell() || level.HasConflict()) << "level " << d - 1;
      CandidateList* choices = nullptr;  // the first open cell, column-major
      for (int column = 9; column >= 1; --column) {
        for (int row = 9; row >= 1; --row) {
          if (level.cells(column, row).candidates.Size() != 1) {
            choices = &level.cells(column, row).candidates;
          }
        }
      }
      ASSERT_NE(choices, nullptr) << "level " << d - 1 << " is open";
      *choices = CandidateList{choices->At(choices->Size())};
      expected = level.cells;
      Propagate(level);
    }
    EXPECT_TRUE(level.HasEmptyCell() || level.HasConflict());
    EXPECT_EQ(result, expected);
  }
}

INSTANTIATE_TEST_SUITE_P(BothEntries, SearchTest,
                         ::testing::Values(Entry{"Solve", &SudokuSolver::Solve},
                                           Entry{"StepByStep", &SudokuSolver::SolveStepByStep}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

// The bounded entry gives the step-by-step outcome when the trials suffice, and gives up
// rather than running on when they don't.
TEST(BoundedSearch, GivesTheStepByStepOutcomeOrGivesUp) {
  const CellGrid empty = BoardFromLine(std::string(81, '.'));

  SudokuSolver reference;
  reference.AssignCells(empty);
  CellGrid expected;
  const bool expected_failed = reference.SolveStepByStep(expected);

  SudokuSolver bounded;
  bounded.AssignCells(empty);
  CellGrid result;
  EXPECT_EQ(bounded.SolveStepByStepWithin(result, 1'000'000), expected_failed);
  EXPECT_EQ(result, expected);
  EXPECT_EQ(bounded.cells, reference.cells);

  bounded.AssignCells(empty);
  EXPECT_EQ(bounded.SolveStepByStepWithin(result, 0), std::nullopt);

  bounded.AssignCells(BoardFromLine(kEasyPuzzle));
  EXPECT_EQ(bounded.SolveStepByStepWithin(result, 0), false) << "no trial needed";
}

}  // namespace
