// A random walk of guesses on each path's own bit boards, included once per path after its
// macro (deduce_walk_baseline.cpp, deduce_walk_wide.cpp): after every Deduce that finds no
// contradiction, no open cell may be left with one digit, and no digit with a unit that has
// one open place for it or none. The steps that look only at the digits marked as changed
// would leave such a cell behind when a step that takes places fails to mark a digit.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "solver/standard_board.h"
// Last: the path's code, and on the wide path its instruction set, from here on.
#include "solver/deductions.h"

namespace shudu {
namespace SEARCH_PATH {

// What the first board left with a single holds back, or nothing when every board of the walks
// was left without one. From each start, guesses on random open cells, random digits, until a
// contradiction or a solution; box-line removals on every other Deduce.
std::string SingleLeftAfterDeduce(const std::vector<CellMasks>& starts, unsigned seed) {
  std::mt19937 rng(seed);
  for (std::size_t s = 0; s < starts.size(); ++s) {
    Board board;
    if (!Load(starts[s], board)) continue;
    for (int step = 0;; ++step) {
      const std::string where = "start " + std::to_string(s) + ", step " + std::to_string(step);
      if (!Deduce(board, step % 2 == 0)) break;
      const DigitCounts held = CountDigits(board.cells_of);
      if (Any(board.open & ~held.twice)) return where + ": an open cell with one digit or none";
      for (int d = 0; d < 9; ++d) {
        Bits singles;
        if (!FindHiddenSingles(board.cells_of[d], singles)) {
          return where + ": a unit without a place for digit " + std::to_string(d + 1);
        }
        if (Any(singles & board.open)) {
          return where + ": an open cell that is its unit's only place for digit " +
                 std::to_string(d + 1);
        }
      }
      std::vector<int> open_cells;
      for (int cell = 0; cell < board::kCells; ++cell) {
        if (Any(board.open & kCellBits[cell])) open_cells.push_back(cell);
      }
      if (open_cells.empty()) break;
      const int cell = open_cells[rng() % open_cells.size()];
      std::vector<int> digits;
      for (int d = 0; d < 9; ++d) {
        if (Any(board.cells_of[d] & kCellBits[cell])) digits.push_back(d);
      }
      Place(board, digits[rng() % digits.size()], cell);
    }
  }
  return "";
}

}  // namespace SEARCH_PATH
}  // namespace shudu
