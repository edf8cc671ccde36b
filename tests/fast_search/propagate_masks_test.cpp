// The rule's passes on masks against the rule itself: EliminateAt on every cell, column-major,
// pass after pass until one changes nothing, on boards of every kind that the passes meet.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "solver/fast_search.h"
#include "solver/standard_board.h"
#include "solver/sudoku_solver.h"
#include "tests/fast_search/board_checks.h"
#include "tests/support/puzzle_sets.h"
#include "tests/support/search_path_cases.h"
#include "tests/support/shared_boards.h"

namespace shudu {
namespace {

class PropagateMasksTest : public OnEachSearchPath {};

// The rule's own passes; returns how many it made.
int PassesOfTheRule(SudokuSolver& solver) {
  int passes = 0;
  for (bool changed = true; changed; ++passes) {
    changed = false;
    for (int column = 1; column <= 9; ++column) {
      for (int row = 1; row <= 9; ++row) changed |= solver.EliminateAt(column, row);
    }
  }
  return passes;
}

BoardState StateByTheRule(const SudokuSolver& solver) {
  if (solver.HasEmptyCell() || solver.HasConflict()) return BoardState::kContradictory;
  return solver.IsSolved() ? BoardState::kSolved : BoardState::kOpen;
}

// Every cell an ascending list of random digits, some empty, some solved: unit singles and
// conflicts in every pass, not only in the first.
CellGrid RandomLists(std::mt19937& rng, int empty_percent, int solved_percent) {
  CellGrid board;
  for (int i = 0; i < 81; ++i) {
    const int kind = static_cast<int>(rng() % 100);
    std::uint16_t mask = static_cast<std::uint16_t>(rng() & CandidateList::kDigitBits);
    if (kind < empty_percent) {
      mask = 0;
    } else if (kind < empty_percent + solved_percent) {
      mask = static_cast<std::uint16_t>(1u << (1 + rng() % 9));
    } else if (mask == 0) {
      mask = CandidateList::kDigitBits;
    }
    board.AtIndex(i).candidates = CandidateList::DigitsOf(mask);
  }
  return board;
}

struct Case {
  std::string what;
  CellGrid board;
};

// The puzzles of top95 and hardest, and every 97th of the 17-clue list.
std::vector<Case> PuzzleSetCases() {
  std::vector<Case> cases;
  for (const char* file : {"top95.txt", "hardest.txt"}) {
    int line = 0;
    for (const std::string& puzzle : PuzzleLines(file)) {
      cases.push_back(
          {std::string(file) + " line " + std::to_string(++line), BoardFromLine(puzzle)});
    }
  }
  const std::vector<std::string> seventeen = PuzzleLines("17clue.txt");
  for (std::size_t line = 0; line < seventeen.size(); line += 97) {
    cases.push_back(
        {"17clue.txt line " + std::to_string(line + 1), BoardFromLine(seventeen[line])});
  }
  return cases;
}

TEST_P(PropagateMasksTest, SameBoardAndStateAsTheRulesPasses) {
  std::vector<Case> cases = PuzzleSetCases();
  // Givens changed to every other digit: most of these repeat a digit in a unit.
  const std::string hardest = PuzzleLines("hardest.txt", {5})[0];
  for (int i = 0; i < 81; ++i) {
    if (hardest[i] == '.') continue;
    for (char digit = '1'; digit <= '9'; ++digit) {
      std::string changed = hardest;
      changed[i] = digit;
      cases.push_back({"changed " + changed, BoardFromLine(changed)});
    }
  }
  std::mt19937 rng(20261223);
  for (int givens = 0; givens <= 40; givens += 2) {
    cases.push_back({std::to_string(givens) + " givens of a solution",
                     KeepGivens(BoardFromLine(kEmptyBoardSolution), givens, rng)});
  }
  for (int round = 0; round < 300; ++round) {
    cases.push_back({"random lists, round " + std::to_string(round),
                     RandomLists(rng, round % 3, 10 + round % 40)});
  }
  // Where the first pass stops being one removal of the solved digits: a cell solved by the
  // removal only at the very end of the pass, and a diagonal cell whose row takes a single
  // that the column's removal would have emptied.
  {
    std::string line(81, '.');
    for (int row = 0; row < 8; ++row) line[9 * row + 8] = kEmptyBoardSolution[9 * row + 8];
    cases.push_back({"column 9 given down to row 8", BoardFromLine(line)});
  }
  {
    CellGrid board = BoardFromLine(std::string(81, '.'));
    for (int column = 1; column <= 9; ++column) board(column, 5).candidates = {1, 3, 4};
    board(5, 5).candidates = {2, 9};
    board(7, 5).candidates = {2};
    board(5, 8).candidates = {9};
    cases.push_back({"row single before the column's removal", board});
  }
  cases.push_back({"filled", BoardFromLine(kOtherGrid)});
  cases.push_back({"empty", BoardFromLine(std::string(81, '.'))});

  int most_passes = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SudokuSolver reference;
    reference.cells = c.board;
    most_passes = std::max(most_passes, PassesOfTheRule(reference));
    CellMasks masks;
    ASSERT_TRUE(IsStandardBoard(c.board));
    ReadMasks(c.board, masks);
    const BoardState state = path().propagate_masks(masks);
    CellGrid propagated;
    WriteMasks(masks, propagated);
    EXPECT_EQ(propagated, reference.cells);
    EXPECT_EQ(state, StateByTheRule(reference));
  }
  // Changes that a later pass only finds, after a later cell of the pass before changed.
  EXPECT_GE(most_passes, 5);
}

// Every cell a random ascending list that keeps the digit of one valid grid, some of them that
// digit alone: boards with that solution at least, where the diagonal's row and column singles
// and the last digits' singles come in every pass.
CellGrid ListsAroundSolution(const CellGrid& grid, std::mt19937& rng, int solved_percent) {
  CellGrid board;
  for (int i = 0; i < 81; ++i) {
    const auto digit_bit = static_cast<std::uint16_t>(1u << grid.AtIndex(i).candidates.At(1));
    std::uint16_t mask = static_cast<std::uint16_t>(rng() & CandidateList::kDigitBits);
    if (static_cast<int>(rng() % 100) < solved_percent) mask = 0;
    board.AtIndex(i).candidates = CandidateList::DigitsOf(mask | digit_bit);
  }
  return board;
}

// On a board with a valid solution the propagation in rounds must leave the board and the
// state that the rule's passes leave, whatever the order in which their steps come, and the
// search from the board it leaves must find what the search from its masks finds.
TEST_P(PropagateMasksTest, RoundsLeaveTheRulesBoardWhereThereIsASolution) {
  std::vector<Case> cases = PuzzleSetCases();
  // Its lines carry their ratings after the 81 cells; its puzzles take the most passes.
  std::ifstream se_rated(PuzzleSetPath("se_rated.txt"));
  int se_line = 0;
  for (std::string line; std::getline(se_rated, line);) {
    cases.push_back(
        {"se_rated.txt line " + std::to_string(++se_line), BoardFromLine(line.substr(0, 81))});
  }
  EXPECT_EQ(se_line, 400);
  std::mt19937 rng(20261226);
  for (const std::string_view grid : {kEmptyBoardSolution, kOtherGrid}) {
    const CellGrid solved = BoardFromLine(std::string(grid));
    for (int givens = 0; givens <= 81; givens += 3) {
      cases.push_back({std::to_string(givens) + " givens of " + std::string(grid),
                       KeepGivens(solved, givens, rng)});
    }
    for (int round = 0; round < 400; ++round) {
      cases.push_back({"lists around " + std::string(grid) + ", round " + std::to_string(round),
                       ListsAroundSolution(solved, rng, 10 + round % 60)});
    }
  }
  cases.push_back({"empty", BoardFromLine(std::string(81, '.'))});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CellMasks by_passes, by_rounds;
    ASSERT_TRUE(IsStandardBoard(c.board));
    ReadMasks(c.board, by_passes);
    by_rounds = by_passes;
    const BoardState passes_state = path().propagate_masks(by_passes);
    CellMasks then_searched = by_rounds;
    const BoardState rounds_state = path().propagate_solvable_masks(by_rounds);
    EXPECT_EQ(rounds_state, passes_state);
    EXPECT_EQ(by_rounds, by_passes);
    EXPECT_NE(passes_state, BoardState::kContradictory) << "a board with a solution";
    // The search from the rounds' own board finds what the search from their masks finds.
    BoardState state_then_searched;
    CellDigits solution_of_masks{}, solution_of_rounds{};
    const bool found_of_masks = rounds_state == BoardState::kOpen &&
                                path().smallest_solution(by_rounds, solution_of_masks, kDeadEndsInOrder);
    EXPECT_EQ(path().propagate_and_solve(then_searched, state_then_searched, solution_of_rounds,
                                         kDeadEndsInOrder),
              found_of_masks);
    EXPECT_EQ(state_then_searched, rounds_state);
    EXPECT_EQ(then_searched, by_rounds);
    EXPECT_EQ(solution_of_rounds, solution_of_masks);
  }
}

INSTANTIATE_SEARCH_PATHS(PropagateMasksTest);

}  // namespace
}  // namespace shudu
