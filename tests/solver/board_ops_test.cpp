// The solver's plain board operations: list edits, copies, whole-board tests and reading.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "solver/sudoku_solver.h"
#include "tests/support/puzzle_sets.h"
#include "tests/support/shared_boards.h"

namespace shudu {
namespace {

// Every cell solved with 1: a board that breaks the rules, which these tests do not look at.
CellGrid AllOnes() {
  // Filled through the grid's own indexing, column first and then row; a one-value list is what
  // counts as a solved cell.
  CellGrid board;
  for (int column = 1; column <= 9; ++column) {
    for (int row = 1; row <= 9; ++row) board(column, row).candidates = CandidateList{1};
  }
  return board;
}

// A fresh board holds the single value 0 in each cell. One value makes a cell solved whatever that
// value is, so IsSolved is true here although the board is no valid sudoku; HasConflict is the
// call that objects to the zeros.
TEST(BoardOpsTest, NewSolverIsSolvedAndHasNoEmptyCell) {
  const SudokuSolver solver;
  EXPECT_TRUE(solver.IsSolved());
  EXPECT_FALSE(solver.HasEmptyCell());
  EXPECT_EQ(solver.cells, CellGrid());
}

TEST(BoardOpsTest, RemoveCandidateAndHasCandidate) {
  // One flag serves both calls: HasCandidate must find the value exactly when RemoveCandidate
  // reports taking it out. Only the first occurrence goes, so removing 5 from {5, 2, 5} leaves {2,
  // 5}, and the order of the rest is kept.
  struct Case {
    CandidateList list;
    std::int32_t value;
    bool removed;
    CandidateList after;
  };
  const Case cases[] = {
      {{3, 5, 7}, 5, true, {3, 7}},
      {{5, 2, 5}, 5, true, {2, 5}},
      {{4}, 4, true, {}},
      {{3, 7}, 5, false, {3, 7}},
      {{}, 5, false, {}},
      {{0, -3, 12}, -3, true, {0, 12}},
      {{0, -3, 12}, 3, false, {0, -3, 12}},
  };
  SudokuSolver solver;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.list) + " value " + std::to_string(c.value));
    EXPECT_EQ(solver.HasCandidate(c.list, c.value), c.removed);
    // RemoveCandidate edits the list it is given, so it works on a copy and the case stays as
    // written.
    CandidateList list = c.list;
    EXPECT_EQ(solver.RemoveCandidate(list, c.value), c.removed);
    EXPECT_EQ(list, c.after);
  }
  EXPECT_TRUE(solver.HasCandidate({2, 9}, 9));
}

// Each side is changed in turn while the other is compared with the untouched original, so sharing
// in either direction would show.
TEST(BoardOpsTest, AssignCellsAndCopyShareNothing) {
  CellGrid source = BoardFromLine(PuzzleLines("hardest.txt", {1})[0]);
  const CellGrid original = source;
  SudokuSolver solver;
  solver.AssignCells(source);
  EXPECT_EQ(solver.cells, source);

  source(1, 1).candidates.RemoveFirst(source(1, 1).candidates.At(1));
  EXPECT_EQ(solver.cells, original);
  // Put back first, or the next comparison would fail because of the edit made just above.
  source = original;
  // Cell (9, 9) has to be open in this puzzle: taking the only value of a solved cell would leave
  // it empty and upset the HasEmptyCell check at the end.
  solver.cells(9, 9).candidates.RemoveFirst(solver.cells(9, 9).candidates.At(1));
  EXPECT_EQ(source, original);

  const std::unique_ptr<SudokuSolver> copy = solver.Copy();
  EXPECT_EQ(copy->cells, solver.cells);
  // Emptying a cell of the copy must not be seen through the solver it came from.
  copy->cells(5, 5).candidates = CandidateList{};
  EXPECT_FALSE(solver.HasEmptyCell());
}

TEST(BoardOpsTest, OneOpenOrEmptyCellAnywhereIsSeen) {
  for (int column = 1; column <= 9; ++column) {
    for (int row = 1; row <= 9; ++row) {
      SCOPED_TRACE(std::to_string(column) + "," + std::to_string(row));
      // A new solver for each position, so that the cell under test is the only one that is not
      // solved.
      SudokuSolver solver;
      solver.AssignCells(AllOnes());
      EXPECT_TRUE(solver.IsSolved());
      solver.cells(column, row).candidates = CandidateList{1, 2};
      EXPECT_FALSE(solver.IsSolved());
      EXPECT_FALSE(solver.HasEmptyCell());
      // An empty list is neither solved nor merely open: both tests must tell it from the
      // two-value list before it.
      solver.cells(column, row).candidates = CandidateList{};
      EXPECT_FALSE(solver.IsSolved());
      EXPECT_TRUE(solver.HasEmptyCell());
    }
  }
}

TEST(BoardOpsTest, ReadFromGridAddressesColumnThenRow) {
  // The positions come in mirrored pairs with different values, (2, 7) with (7, 2) and (9, 1) with
  // (1, 9), so swapped indices would fail. A given 0 is a value and becomes {0}; only a position
  // left unset opens to all nine digits.
  Givens givens;
  givens(2, 7) = 0;
  givens(7, 2) = -3;
  givens(9, 1) = 12;
  givens(1, 9) = 5;
  SudokuSolver solver;
  solver.ReadFromGrid(givens);
  EXPECT_EQ(solver.cells(2, 7).candidates, CandidateList{0});
  EXPECT_EQ(solver.cells(7, 2).candidates, CandidateList{-3});
  EXPECT_EQ(solver.cells(9, 1).candidates, CandidateList{12});
  EXPECT_EQ(solver.cells(1, 9).candidates, CandidateList{5});
  EXPECT_EQ(solver.cells(1, 1).candidates, CandidateList::AllDigits());
  EXPECT_EQ(solver.cells(9, 9).candidates, CandidateList::AllDigits());
}

TEST(BoardOpsTest, HasConflictLooksOnlyAtSolvedCells) {
  struct Case {
    const char* name;
    std::vector<std::tuple<int, int, CandidateList>> cells;  // the rest hold 1..9
    bool conflict;
  };
  // The box case uses (7, 7) and (9, 9), which share neither row nor column, so only the box can
  // report it. A solved value outside 1..9 is a conflict by itself, with no second cell needed.
  const Case cases[] = {
      {"all open", {}, false},
      {"same value in different units", {{1, 1, {5}}, {4, 2, {5}}, {2, 7, {5}}}, false},
      {"open cells may share values", {{1, 1, {5, 6}}, {2, 1, {5, 6}}}, false},
      {"row", {{1, 3, {5}}, {9, 3, {5}}}, true},
      {"column", {{4, 1, {8}}, {4, 9, {8}}}, true},
      {"box", {{7, 7, {2}}, {9, 9, {2}}}, true},
      {"zero", {{9, 9, {0}}}, true},
      {"ten", {{3, 4, {10}}}, true},
      {"negative", {{3, 4, {-3}}}, true},
  };
  for (const Case& c : cases) {
    SudokuSolver solver;
    // The 81 dots open every cell to 1..9; the listed cells are then written over that.
    solver.AssignCells(BoardFromLine(std::string(81, '.')));
    for (const auto& [column, row, list] : c.cells) solver.cells(column, row).candidates = list;
    EXPECT_EQ(solver.HasConflict(), c.conflict) << c.name;
  }
  SudokuSolver fresh;
  EXPECT_TRUE(fresh.HasConflict()) << "a fresh board holds zeros";
  SudokuSolver filled;
  filled.AssignCells(BoardFromLine(kEmptyBoardSolution));
  EXPECT_FALSE(filled.HasConflict()) << "a valid filled board";
}

}  // namespace
}  // namespace shudu
