// The fast search on its own: which boards count as standard, and that the solution it finds is
// the smallest valid one, honours every cell's list, and is withheld when there is none.
#include "solver/fast_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/fast_search/board_checks.h"
#include "tests/support/puzzle_sets.h"
#include "tests/support/rules_check.h"
#include "tests/support/search_path_cases.h"
#include "tests/support/shared_boards.h"

namespace shudu {
namespace {

class SmallestSolutionTest : public OnEachSearchPath {};
class CountSolutionsTest : public OnEachSearchPath {};

CellGrid AllOpen() { return BoardFromLine(std::string(81, '.')); }

TEST(IsStandardBoard, OnlyAscendingListsOfDigits) {
  struct Case {
    const char* what;
    CandidateList list;  // put into cell (4, 5) of a board that is otherwise all 1..9
    bool standard;
  };
  const std::vector<Case> cases = {
      {"all digits", CandidateList::AllDigits(), true},
      {"solved", {5}, true},
      {"ascending subset", {2, 5, 9}, true},
      {"empty cell", {}, true},
      {"descending", {9, 8, 7, 6, 5, 4, 3, 2, 1}, false},
      {"out of order", {1, 3, 2}, false},
      {"repeat", {4, 4}, false},
      {"solved zero", {0}, false},
      {"solved 12", {12}, false},
      {"solved -3", {-3}, false},
      {"zero first", {0, 1, 2}, false},
      {"ten last", {1, 2, 10}, false},
  };
  for (const Case& c : cases) {
    CellGrid board = AllOpen();
    board(4, 5).candidates = c.list;
    EXPECT_EQ(IsStandardBoard(board), c.standard) << c.what;
  }
  EXPECT_FALSE(IsStandardBoard(CellGrid())) << "a fresh grid holds 0 everywhere";
  // Lists shortened by removal keep their old values past their size, which count for nothing;
  // a removal can make a list ascending, or leave it out of order.
  struct Removal {
    const char* what;
    CandidateList list;
    std::vector<std::int32_t> removed;
    bool standard;
  };
  const std::vector<Removal> removals = {
      {"shortened", CandidateList::AllDigits(), {5, 1}, true},
      {"repeat left", {3, 4, 4}, {4}, true},
      {"out of order, then not", {1, 3, 2}, {3}, true},
      {"descending, then one", {2, 1}, {1}, true},
      {"descending still", {3, 2, 1}, {2}, false},
      {"zero taken out", {0, 1, 2}, {0}, true},
      {"12 taken out", {5, 12}, {12}, true},
      {"value it lacks", {2, 1}, {7}, false},
  };
  for (const Removal& r : removals) {
    CandidateList list = r.list;
    for (const std::int32_t value : r.removed) list.RemoveFirst(value);
    CellGrid board = AllOpen();
    board(4, 5).candidates = list;
    EXPECT_EQ(IsStandardBoard(board), r.standard) << r.what;
    CellMasks masks;
    EXPECT_EQ(ReadStandardMasks(board, masks), r.standard) << r.what;
    EXPECT_EQ(masks[board::CellIndex(4, 5)], list.DigitMask()) << r.what;
  }
}

TEST_P(SmallestSolutionTest, EmptyBoardGivesTheSmallestGrid) {
  for (const int dead_ends_in_order : {kDeadEndsInOrder, 0}) {
    CellGrid solution;
    ASSERT_TRUE(FindSmallestSolution(AllOpen(), solution, dead_ends_in_order, path()));
    EXPECT_EQ(LineFromBoard(solution), kEmptyBoardSolution) << dead_ends_in_order;
  }
}

TEST_P(SmallestSolutionTest, UniquePuzzlesGetTheirSolution) {
  for (const auto& [puzzle, expected] : kSeventeenGivens) {
    CellGrid solution;
    ASSERT_TRUE(FindSmallestSolution(BoardFromLine(puzzle), solution, kDeadEndsInOrder, path()))
        << puzzle;
    EXPECT_EQ(LineFromBoard(solution), expected) << puzzle;
  }
}

// Plain backtracking is slow on a few boards; those are passed over, but most must be checked.
constexpr long kBacktrackingSteps = 1'000'000;

// Boards with many solutions: the answer must be the very one that trying the cells in
// column-major order with ascending values finds first.
TEST_P(SmallestSolutionTest, IsTheSmallestOfManySolutions) {
  CellGrid empty_answer;
  ASSERT_TRUE(FindSmallestSolution(AllOpen(), empty_answer, kDeadEndsInOrder, path()));
  std::vector<CellGrid> grids = {
      empty_answer,
      BoardFromLine(kSeventeenGivens[0].solution), BoardFromLine(kSeventeenGivens[1].solution)};
  std::mt19937 rng(20240611);
  int checked = 0;
  for (int round = 0; round < 60; ++round) {
    const int givens = 10 + round % 17;  // 10..26
    const CellGrid board = KeepGivens(grids[round % grids.size()], givens, rng);
    bool gave_up = false;
    const std::optional<CellGrid> expected =
        SmallestByBacktracking(board, kBacktrackingSteps, gave_up);
    if (gave_up) continue;
    ++checked;
    ASSERT_TRUE(expected.has_value()) << "round " << round;
    for (const int dead_ends_in_order : {kDeadEndsInOrder, 0}) {
      CellGrid solution;
      ASSERT_TRUE(FindSmallestSolution(board, solution, dead_ends_in_order, path()))
          << "round " << round;
      EXPECT_EQ(LineFromBoard(solution), LineFromBoard(*expected))
          << "round " << round << ", " << dead_ends_in_order << " dead ends in order";
    }
  }
  EXPECT_GE(checked, 50);
}

// Lists that are neither one value nor all nine: every value of the solution comes from its
// cell's list, and the solution is still the smallest one.
TEST_P(SmallestSolutionTest, HonoursEveryCellsList) {
  CellGrid grid;
  ASSERT_TRUE(FindSmallestSolution(AllOpen(), grid, kDeadEndsInOrder, path()));
  std::mt19937 rng(7);
  int checked = 0;
  for (int round = 0; round < 40; ++round) {
    CellGrid board = KeepGivens(grid, 12 + round % 10, rng);
    // Narrow some open cells to a random subset that still holds the grid's value, so that
    // the board keeps a solution but its smallest one may differ from the grid.
    for (int column = 1; column <= 9; ++column) {
      for (int row = 1; row <= 9; ++row) {
        if (board(column, row).candidates.Size() == 1 || rng() % 3 != 0) continue;
        const std::int32_t keep = grid(column, row).candidates.At(1);
        CandidateList subset;
        for (std::int32_t v = 1; v <= 9; ++v) {
          if (v == keep || rng() % 2 == 0) subset.Append(v);
        }
        board(column, row).candidates = subset;
      }
    }
    bool gave_up = false;
    const std::optional<CellGrid> expected =
        SmallestByBacktracking(board, kBacktrackingSteps, gave_up);
    CellGrid solution, by_fewest_digits;
    ASSERT_TRUE(FindSmallestSolution(board, solution, kDeadEndsInOrder, path()))
        << "round " << round;
    ASSERT_TRUE(FindSmallestSolution(board, by_fewest_digits, 0, path())) << "round " << round;
    EXPECT_TRUE(IsValidSolutionOf(solution, board)) << "round " << round;
    EXPECT_EQ(by_fewest_digits, solution) << "round " << round;
    if (gave_up) continue;
    ++checked;
    ASSERT_TRUE(expected.has_value()) << "round " << round;
    EXPECT_EQ(LineFromBoard(solution), LineFromBoard(*expected)) << "round " << round;
  }
  EXPECT_GE(checked, 30);

  // The first cell may only be 2 or 3; 1 moves down the column.
  CellGrid board = AllOpen();
  board(1, 1).candidates = {2, 3};
  CellGrid solution;
  ASSERT_TRUE(FindSmallestSolution(board, solution, kDeadEndsInOrder, path()));
  EXPECT_EQ(solution(1, 1).candidates, CandidateList{2});
  EXPECT_EQ(solution(1, 2).candidates, CandidateList{1});
  EXPECT_TRUE(IsValidSolutionOf(solution, board));
}

TEST_P(SmallestSolutionTest, WithoutSolutionLeavesTheSolutionUntouched) {
  struct Case {
    const char* what;
    CellGrid board;
  };
  std::vector<Case> cases = {
      // A given changed in a puzzle from hardest.txt; qqwing finds no solution for either.
      {"found by propagation",
       BoardFromLine("...92......68.3...15..7...623..4.1....1...7....8.3..297...8..91...5.72......64...")},
      {"found only after guessing",
       BoardFromLine("7.....4...2..7..1...3..8.799..5..3...6..2..9...1.97..6...3..9...3..4..6...9..1.35")},
      // A handful of givens with no solution, which only guessing shows, and only late in
      // column-major order: a search in that order alone meets the contradiction again under
      // every earlier guess (seconds to hours); qqwing finds no solution either.
      {"a few givens, refuted late",
       BoardFromLine("....4.................5.1......8.................7.........3......9.6............")},
      {"a few other givens, refuted late",
       BoardFromLine(".............6........52.......8........9.......57.......82.......9........7.....")},
      {"same digit twice in a row", BoardFromLine("5.......5" + std::string(72, '.'))},
      {"same digit twice in a column", BoardFromLine("5........" + std::string(63, '.') + "5........")},
      {"same digit twice in a box", BoardFromLine("5........" ".5......." + std::string(63, '.'))},
      {"filled, with a repeat",
       BoardFromLine("859612437723854169164379528986147352375268914241593786432981675617425893598736214")},
  };
  Case empty_cell{"a cell without candidates", AllOpen()};
  empty_cell.board(3, 7).candidates = {};
  cases.push_back(empty_cell);
  Case blocked{"a list whose every value a given takes", BoardFromLine(".12" + std::string(78, '.'))};
  blocked.board(1, 1).candidates = {1, 2};
  cases.push_back(blocked);

  CellGrid sentinel;
  sentinel(5, 5).candidates = {42, 43};
  for (const Case& c : cases) {
    CellGrid solution = sentinel;
    EXPECT_FALSE(FindSmallestSolution(c.board, solution, kDeadEndsInOrder, path())) << c.what;
    EXPECT_FALSE(FindSmallestSolution(c.board, solution, 0, path()))
        << "by fewest digits, " << c.what;
    EXPECT_EQ(solution, sentinel) << c.what;
  }
}

// One board for each way the search can reach its answer, each answer checked against plain
// backtracking: fewer than 17 placed cells, searched in column-major order at once; one
// solution; more than one solution with 17 or more placed, where the search in column-major
// order that follows meets the smallest, is not allowed, or gives up. (Boards without solution
// are in WithoutSolutionLeavesTheSolutionUntouched.)
TEST_P(SmallestSolutionTest, EachWayToTheAnswer) {
  // Twenty-two givens of a grid, which leave more than one solution (checked below).
  std::mt19937 rng(5);
  const CellGrid twenty_two = KeepGivens(BoardFromLine(kSeventeenGivens[1].solution), 22, rng);
  // A puzzle from top95 with its last given taken away: more than one solution, and more than
  // kDeadEndsInOrder dead ends in column-major order.
  std::string hard = PuzzleLines("top95.txt", {76})[0];
  hard[hard.find_last_not_of('.')] = '.';
  struct Case {
    const char* what;
    CellGrid board;
    int dead_ends_in_order;
  };
  const std::vector<Case> cases = {
      {"all open: column-major order at once", AllOpen(), kDeadEndsInOrder},
      {"one solution: the bound alone", BoardFromLine(kSeventeenGivens[0].puzzle),
       kDeadEndsInOrder},
      {"a second solution: column-major order after the bound", twenty_two, kDeadEndsInOrder},
      {"a second solution, no dead ends allowed in order: each smaller solution replaces the "
       "bound",
       twenty_two, 0},
      {"a second solution, column-major order gives up: each smaller solution replaces the "
       "bound",
       BoardFromLine(hard), kDeadEndsInOrder},
  };
  for (const Case& c : cases) {
    bool gave_up = false;
    const std::optional<CellGrid> expected =
        SmallestByBacktracking(c.board, 50 * kBacktrackingSteps, gave_up);
    ASSERT_FALSE(gave_up) << c.what;
    ASSERT_TRUE(expected.has_value()) << c.what;
    if (c.board != BoardFromLine(kSeventeenGivens[0].puzzle)) {
      EXPECT_EQ(CountByBacktracking(c.board, 2, 50 * kBacktrackingSteps), 2) << c.what;
    }
    CellGrid solution;
    ASSERT_TRUE(FindSmallestSolution(c.board, solution, c.dead_ends_in_order, path())) << c.what;
    EXPECT_EQ(LineFromBoard(solution), LineFromBoard(*expected)) << c.what;
  }
}

TEST_P(SmallestSolutionTest, FilledValidBoardIsItsOwnSolution) {
  const CellGrid board = BoardFromLine(kSeventeenGivens[0].solution);
  CellGrid solution;
  ASSERT_TRUE(FindSmallestSolution(board, solution, kDeadEndsInOrder, path()));
  EXPECT_EQ(solution, board);
}

INSTANTIATE_SEARCH_PATHS(SmallestSolutionTest);

}  // namespace

namespace {

// A solved grid with cells (column, row) opened again.
CellGrid Opened(std::string_view solved, std::initializer_list<std::pair<int, int>> cells) {
  CellGrid board = BoardFromLine(solved);
  for (const auto& [column, row] : cells) board(column, row).candidates = CandidateList::AllDigits();
  return board;
}

TEST_P(CountSolutionsTest, CountsUpToTheLimit) {
  constexpr std::string_view kGrid = kEmptyBoardSolution;
  // Two cells of each of two rows, in two boxes, whose values the rows swap: each such
  // rectangle can be filled both ways.
  struct Case {
    const char* what;
    CellGrid board;
    int solutions;  // kMany: more than any limit asked
  };
  constexpr int kMany = 1000;
  const std::vector<Case> cases = {
      {"same digit twice in a row", BoardFromLine("5.......5" + std::string(72, '.')), 0},
      {"same digit twice in a column", BoardFromLine("5........5" + std::string(71, '.')), 0},
      {"same digit twice in a box", BoardFromLine("5.........5" + std::string(70, '.')), 0},
      {"refuted only late in column order",
       BoardFromLine("....4.................5.1......8.................7.........3......9.6............"),
       0},
      {"filled", BoardFromLine(kGrid), 1},
      {"17 givens", BoardFromLine(kSeventeenGivens[1].puzzle), 1},
      {"one open rectangle", Opened(kGrid, {{1, 1}, {4, 1}, {1, 2}, {4, 2}}), 2},
      {"two open rectangles",
       Opened(kGrid, {{1, 1}, {4, 1}, {1, 2}, {4, 2}, {3, 4}, {6, 4}, {3, 5}, {6, 5}}), 4},
      {"all open", AllOpen(), kMany},
  };
  for (const Case& c : cases) {
    for (const int limit : {1, 2, 10}) {
      EXPECT_EQ(CountSolutions(c.board, limit, path()), std::min(c.solutions, limit))
          << c.what << ", limit " << limit;
    }
  }
}

// Boards with a few solutions each, and with narrowed lists: the count agrees with plain
// backtracking, so both halves around the first solution found are searched whole.
TEST_P(CountSolutionsTest, AgreesWithBacktracking) {
  CellGrid grid;
  ASSERT_TRUE(FindSmallestSolution(AllOpen(), grid, kDeadEndsInOrder, path()));
  std::mt19937 rng(99);
  int checked = 0, several = 0;
  for (int round = 0; round < 60; ++round) {
    CellGrid board = KeepGivens(grid, 20 + round % 12, rng);
    if (round % 2 == 1) {
      // Some open cells lose a digit other than the grid's, which may leave fewer solutions.
      for (int column = 1; column <= 9; ++column) {
        for (int row = 1; row <= 9; ++row) {
          CandidateList& list = board(column, row).candidates;
          if (list.Size() == 1 || rng() % 4 != 0) continue;
          const std::int32_t drop = 1 + static_cast<std::int32_t>(rng() % 9);
          if (drop != grid(column, row).candidates.At(1)) list.RemoveFirst(drop);
        }
      }
    }
    const std::optional<int> expected = CountByBacktracking(board, 10, kBacktrackingSteps);
    if (!expected) continue;
    ++checked;
    if (*expected > 1) ++several;
    EXPECT_EQ(CountSolutions(board, 10, path()), *expected) << "round " << round;
    EXPECT_EQ(CountSolutions(board, 2, path()), std::min(*expected, 2)) << "round " << round;
  }
  EXPECT_GE(checked, 40);
  EXPECT_GE(several, 10);
}

INSTANTIATE_SEARCH_PATHS(CountSolutionsTest);

}  // namespace
}  // namespace shudu
