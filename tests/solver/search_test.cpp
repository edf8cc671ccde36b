// The search's outcomes: return value, result board and the solver's own board. Every case
// runs through both entries, the fast-capable Solve and the step-by-step reference.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "solver/sudoku_solver.h"
#include "tests/support/puzzle_sets.h"
#include "tests/support/rules_check.h"
#include "tests/support/shared_boards.h"

namespace shudu {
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
// Its one solution, as qqwing gives it.
constexpr std::string_view kEasySolution = 
    "654123987293487615781569432325896741946712853178354269412675398839241576567938124";

TEST_P(SearchTest, PropagationAloneSolves) {
  SudokuSolver solver;
  solver.AssignCells(BoardFromLine(kEasyPuzzle));
  CellGrid result;
  EXPECT_FALSE(Run(solver, result));
  EXPECT_TRUE(solver.IsSolved()) << "no trial was needed";
  EXPECT_EQ(result, solver.cells);
  EXPECT_EQ(LineFromBoard(result), kEasySolution);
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
    // What the solver's own board holds afterwards: the rule's passes ran to their end.
    std::function<void(const SudokuSolver&)> expect_board;
  };
  const auto unchanged = [](const CellGrid& board) {
    return [board](const SudokuSolver& solver) { EXPECT_EQ(solver.cells, board); };
  };
  std::vector<Case> cases = {
      {"filled board with a repeated digit", BoardFromLine(repeated),
       unchanged(BoardFromLine(repeated))},
      {"two equal givens in a box", BoardFromLine("1.........1" + std::string(70, '.')),
       // Every peer of either given loses the 1, and nothing more happens.
       unchanged([] {
         CellGrid board = BoardFromLine("1.........1" + std::string(70, '.'));
         for (int column = 1; column <= 9; ++column) {
           for (int row = 1; row <= 9; ++row) {
             const bool given = (column == 1 && row == 1) || (column == 2 && row == 2);
             const bool peer = column <= 2 || row <= 2 || (column <= 3 && row <= 3);
             if (peer && !given) board(column, row).candidates.RemoveFirst(1);
           }
         }
         return board;
       }())},
      // Row 1 leaves (9, 1) only the 9 that column 9 then takes away.
      {"propagation empties a cell", BoardFromLine("12345678." "........9" + std::string(63, '.')),
       [](const SudokuSolver& solver) {
         EXPECT_TRUE(solver.cells(9, 1).candidates.IsEmpty());
         EXPECT_TRUE(solver.HasEmptyCell());
       }},
  };
  CellGrid zero = BoardFromLine(std::string(81, '.'));
  zero(4, 6).candidates = CandidateList{0};
  cases.push_back({"a cell read as 0", zero, unchanged(zero)});
  // The rule alone solves every other cell, as it solves the puzzle itself.
  CellGrid twelve = BoardFromLine(kEasyPuzzle);
  twelve(9, 9).candidates = CandidateList{12};
  CellGrid twelve_after = BoardFromLine(kEasySolution);
  twelve_after(9, 9).candidates = CandidateList{12};
  cases.push_back({"a cell read as 12", twelve, unchanged(twelve_after)});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SudokuSolver solver;
    solver.AssignCells(c.board);
    CellGrid result;  // fresh: [0] everywhere
    EXPECT_TRUE(Run(solver, result));
    EXPECT_EQ(result, CellGrid());
    c.expect_board(solver);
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
// until a guess has fixed one of them. The guesses lie `depth` levels deep. The search's own
// board stays the rule's first fixpoint; the result is the board the last trial started from:
// the first fixpoint of the puzzle with the earlier guesses as givens, its branching cell
// (the first open one in column-major order) holding the last value of its list.
TEST_P(SearchTest, FailureAfterGuessingLeavesTheLastTrialsStart) {
  struct Cell {
    int column, row;
    CandidateList list;
  };
  struct Case {
    int depth;
    std::string line;
    std::vector<Cell> hidden;  // what the first fixpoint leaves these cells
    std::string earlier;       // the line with the guesses before the last one as givens
    Cell last;                 // the last guess
  };
  const Case cases[] = {
      // Column 1 is the pigeonhole: (1, 1..3) hold [1, 2], and (1, 1) is guessed 2.
      {1,
       ".9......." "........." "........." "3........" "4........" "5........"
       "6........" "7........" "8........",
       {{1, 1, {1, 2}}, {1, 2, {1, 2}}, {1, 3, {1, 2}}},
       {},
       {1, 1, {2}}},
      // Column 2 is the pigeonhole. (1, 1) and (1, 2) hold [5, 8]: (1, 1) is guessed 8, which
      // leaves (1, 2) the 5, and then (2, 1) is guessed 2.
      {2,
       "........." "........." "9........" "63......." "74......." "15......."
       "36......." "47......." "28.......",
       {{1, 1, {5, 8}}, {1, 2, {5, 8}}, {2, 1, {1, 2}}, {2, 2, {1, 2}}, {2, 3, {1, 2}}},
       "8........" "........." "9........" "63......." "74......." "15......."
       "36......." "47......." "28.......",
       {2, 1, {2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    SudokuSolver solver;
    solver.AssignCells(BoardFromLine(c.line));
    CellGrid result;
    EXPECT_TRUE(Run(solver, result));
    for (const Cell& cell : c.hidden) {
      EXPECT_EQ(solver.cells(cell.column, cell.row).candidates, cell.list)
          << "(" << cell.column << ", " << cell.row << ")";
    }

    // The first fixpoint with the earlier guesses given: the board the solver keeps when the
    // search fails on that line too.
    CellGrid expected = solver.cells;
    if (!c.earlier.empty()) {
      SudokuSolver earlier;
      earlier.AssignCells(BoardFromLine(c.earlier));
      CellGrid ignored;
      EXPECT_TRUE(Run(earlier, ignored));
      expected = earlier.cells;
    }
    expected(c.last.column, c.last.row).candidates = c.last.list;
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
}  // namespace shudu
