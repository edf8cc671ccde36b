// How the solver benches time a call: the mean microseconds of call(i) over the puzzles in one
// pass after a warm-up pass; of kPasses such passes the lowest mean, so that on a shared
// machine a stray interruption does not become the figure. prepare(i) runs before each call,
// outside the clock. MeanOfSolve times Solve that way.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>

#include "solver/cell.h"
#include "solver/search_paths.h"
#include "solver/sudoku_solver.h"

namespace shudu {

inline constexpr int kPasses = 3;

template <typename Prepare, typename Call>
double MeanOfPass(std::size_t n, Prepare prepare, Call call) {
  using Clock = std::chrono::steady_clock;
  double lowest = 1e300;
  for (int pass = 0; pass <= kPasses; ++pass) {
    double total = 0;
    for (std::size_t i = 0; i < n; ++i) {
      prepare(i);
      const Clock::time_point start = Clock::now();
      call(i);
      total += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }
    if (pass > 0) lowest = std::min(lowest, total / static_cast<double>(n));  // 0: warm-up
  }
  return lowest;
}

// Solve's mean on path, each call from read_board(i), the board as ReadFromGrid left it, into
// a fresh result. What the calls return is added to sink, so that none can be left out.
template <typename ReadBoard>
double MeanOfSolve(std::size_t n, const SearchPath& path, ReadBoard read_board, long& sink) {
  SudokuSolver solver;
  CellGrid result;
  return MeanOfPass(
      n,
      [&](std::size_t i) {
        solver.cells = read_board(i);
        result = CellGrid();
      },
      [&](std::size_t) { sink += solver.SolveOnPath(path, result); });
}

}  // namespace shudu
