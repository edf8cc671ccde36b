// The per-cell elimination rule, one board per case: every cell not listed holds 1..9.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "solver/sudoku_solver.h"
#include "tests/support/puzzle_sets.h"
#include "tests/support/shared_boards.h"

namespace shudu {
namespace {

// The expected list and the changed flag describe a single EliminateAt call on the examined cell,
// not a pass repeated until the board settles.
struct Case {
  const char* name;
  std::vector<std::tuple<int, int, CandidateList>> cells;  // (column, row, list)
  int column, row;                                          // the examined cell
  CandidateList expected;
  bool changed;
};

// The cells of row 5 in the given columns, all holding list.
std::vector<std::tuple<int, int, CandidateList>> RowFiveExcept(std::vector<int> columns,
                                                               CandidateList list) {
  std::vector<std::tuple<int, int, CandidateList>> cells;
  // Only the columns passed in are filled; whoever calls this must set the rest of the row, or it
  // stays at 1..9.
  for (int column : columns) cells.emplace_back(column, 5, list);
  return cells;
}

// The cases pin down the order of the rule as well as its results. Values of solved peers leave
// the list, and a value that no other cell of a unit holds is taken as a single. Row and column
// singles are expected only where column equals row: {3, 7} becomes {7} at (5, 5), but stays at
// (4, 5) although 7 is missing from the rest of the row there too. Box singles are expected off
// the diagonal as well.
std::vector<Case> Cases() {
  // Given to the eight other cells of a box, this leaves 6 possible only in the examined cell.
  // Only the last element is tried as a single: {4, 6} becomes {6}, but {6, 4} stays, because the
  // 4 at its end is still held by the peers.
  const CandidateList box_without_6{1, 2, 3, 4, 5, 7, 8, 9};
  std::vector<Case> cases = {
      {"removals in all three units",
       {{2, 5, {1, 4, 6, 8}}, {7, 5, {4}}, {9, 5, {9}}, {2, 1, {1}}, {1, 4, {6}}, {3, 6, {4}}},
       2, 5, {8}, true},
      {"row single on the diagonal ends the call",
       {{5, 5, {3, 7}}, {1, 5, {1, 3}}, {2, 5, {2}}, {3, 5, {3, 4}}, {4, 5, {5}}, {6, 5, {6}},
        {7, 5, {8}}, {8, 5, {9}}, {9, 5, {3, 4}}, {5, 1, {3}}},
       5, 5, {7}, true},
      {"no row single off the diagonal",
       {{4, 5, {3, 7}}, {1, 5, {1, 3}}, {2, 5, {2}}, {3, 5, {3, 4}}, {5, 5, {5}}, {6, 5, {6}},
        {7, 5, {8}}, {8, 5, {9}}, {9, 5, {3, 4}}},
       4, 5, {3, 7}, false},
      {"the list is emptied", {{2, 5, {2, 9}}, {7, 5, {2}}, {2, 8, {9}}}, 2, 5, {}, true},
      {"solved cell stays, even beside the same value", {{3, 3, {7}}, {3, 8, {7}}}, 3, 3, {7},
       false},
      {"empty list on the diagonal", {{4, 4, {}}}, 4, 4, {}, false},
      {"empty list off the diagonal", {{4, 5, {}}, {4, 1, {3}}}, 4, 5, {}, false},
      {"solved peer not in the list", {{2, 5, {1, 2}}, {7, 5, {9}}}, 2, 5, {1, 2}, false},
      {"box single off the diagonal",
       {{4, 4, box_without_6}, {4, 6, box_without_6}, {5, 4, box_without_6},
        {5, 5, box_without_6}, {5, 6, box_without_6}, {6, 4, box_without_6},
        {6, 5, box_without_6}, {6, 6, box_without_6}, {4, 5, {4, 6}}},
       4, 5, {6}, true},
      {"a single before the last element is passed over",
       {{4, 4, box_without_6}, {4, 6, box_without_6}, {5, 4, box_without_6},
        {5, 5, box_without_6}, {5, 6, box_without_6}, {6, 4, box_without_6},
        {6, 5, box_without_6}, {6, 6, box_without_6}, {4, 5, {6, 4}}},
       4, 5, {6, 4}, false},
      {"column single on the diagonal",
       {{3, 1, {1, 2}}, {3, 2, {1, 2}}, {3, 4, {1, 2}}, {3, 5, {1, 2}}, {3, 6, {1, 2}},
        {3, 7, {1, 2}}, {3, 8, {1, 2}}, {3, 9, {1, 2}}, {3, 3, {2, 5}}},
       3, 3, {5}, true},
      {"a repeated value leaves once", {{2, 5, {5, 2, 5}}, {7, 5, {5}}}, 2, 5, {2, 5}, true},
      {"a value outside 1..9 is removed like any other", {{2, 5, {0, 3}}, {7, 5, {0}}}, 2, 5,
       {3}, true},
      {"a value outside 1..9 can be a box single", {{2, 5, {3, 12}}}, 2, 5, {12}, true},
      {"a value outside 1..9 held by a box peer", {{2, 5, {3, 12}}, {1, 4, {12, 1}}}, 2, 5,
       {3, 12}, false},
  };
  // The row single takes 9 before column 5's solved 9 is applied.
  Case before_column{"row single before the column removal",
                     RowFiveExcept({1, 2, 3, 4, 6, 8, 9}, {1, 3, 4}),
                     5, 5, {9}, true};
  // Columns 5 and 7 were left out of the row above and are set here. The solved 2 at (7, 5) takes
  // 2 from {2, 9}, and no other cell of row 5 holds 9, so 9 stands. Were column 5 applied first,
  // the solved 9 at (5, 8) would strike it out.
  before_column.cells.insert(before_column.cells.end(),
                             {{5, 5, {2, 9}}, {7, 5, {2}}, {5, 8, {9}}});
  // Added after the table because its cells are put together in two steps.
  cases.push_back(before_column);
  return cases;
}

TEST(EliminateAtTest, Table) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    SudokuSolver solver;
    solver.AssignCells(BoardFromLine(std::string(81, '.')));
    for (const auto& [column, row, list] : c.cells) solver.cells(column, row).candidates = list;
    // Copied after the setup and before the call, with only the examined cell replaced, so the
    // comparison of whole boards also catches a change to any other cell.
    CellGrid expected = solver.cells;
    expected(c.column, c.row).candidates = c.expected;

    EXPECT_EQ(solver.EliminateAt(c.column, c.row), c.changed);
    EXPECT_EQ(solver.cells, expected) << "only the examined cell may change";
  }
}

}  // namespace
}  // namespace shudu
