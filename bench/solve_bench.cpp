// solve_bench: per shared puzzle set, mean, median and worst time per puzzle of
//
//   Solve           the whole call, from the board as ReadFromGrid leaves it
//   search          the fast search alone, from the board after the rule's passes
//   count to 2      CountSolutions(board, 2) on that board, as the window asks after a solve
//   qqwing          libqqwing's solver on the same puzzle (setPuzzle and solve)
//
// with qqwing's mean over Solve's, in one process. Each of the four runs over the whole set,
// round after round, before the next one starts, as a batch of puzzles runs: the caches and the
// branch predictors then hold that solver's code. A puzzle's time is the best of its rounds, so
// that a stray interruption does not become the worst puzzle; means and medians are taken over
// those. On a set as small as hardest (12 puzzles) the predictors also learn part of the
// puzzles themselves over the rounds, for every solver alike.
//
// With --interleaved each round runs the four in turn instead, so that every call of a round
// follows the other solvers' loops, libqqwing's 1.6 ms on hardest among them: on the small sets
// that measures mostly a cold start.
//   build/bench/solve_bench [--interleaved] [ROUNDS]
//   (default: 3 rounds of 17clue, more of the small sets)
#include <qqwing.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "solver/fast_search.h"
#include "solver/standard_board.h"
#include "solver/sudoku_solver.h"
#include "tests/support/puzzle_sets.h"

namespace {

using Clock = std::chrono::steady_clock;

// What one measured call is given: the board as read, and as the rule's passes leave it.
struct Puzzle {
  CellGrid read;
  CellGrid propagated;
  CellMasks propagated_masks;
  std::vector<int> qqwing_cells;  // row order, 0 for an empty cell
};

Puzzle MakePuzzle(const std::string& line) {
  Puzzle puzzle;
  puzzle.read = BoardFromLine(line);
  SudokuSolver solver;
  solver.cells = puzzle.read;
  CellGrid ignored;
  solver.Solve(ignored);
  puzzle.propagated = solver.cells;
  ReadMasks(puzzle.propagated, puzzle.propagated_masks);
  for (const char c : line) puzzle.qqwing_cells.push_back(c >= '1' && c <= '9' ? c - '0' : 0);
  return puzzle;
}

struct Figures {
  double mean, median, worst;
};

Figures FiguresOf(std::vector<double> times) {
  const double mean = std::accumulate(times.begin(), times.end(), 0.0) / times.size();
  std::sort(times.begin(), times.end());
  return {mean, times[times.size() / 2], times.back()};
}

// Microseconds that run takes, the clock read around it alone.
template <typename Run>
double Time(Run run) {
  const Clock::time_point start = Clock::now();
  run();
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Each puzzle's best time over the rounds; timed(i) prepares puzzle i's call and times it.
// Each call comes after a call on another puzzle, as in real use: a run of one puzzle's calls
// in a row would let the branch predictor learn the puzzle.
template <typename Timed>
void Rounds(int rounds, std::vector<double>& best, Timed timed) {
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t i = 0; i < best.size(); ++i) best[i] = std::min(best[i], timed(i));
  }
}

// Sums the results, printed at the end, so that the compiler cannot drop a measured call.
long g_sink = 0;

void MeasureSet(const char* file_name, int rounds, bool interleaved) {
  std::vector<Puzzle> puzzles;
  for (const std::string& line : PuzzleLines(file_name)) puzzles.push_back(MakePuzzle(line));
  const std::size_t n = puzzles.size();
  std::vector<double> solve(n, 1e300), search(n, 1e300), count(n, 1e300), qqwing(n, 1e300);

  SudokuSolver solver;
  CellGrid result;
  CellDigits digits;
  qqwing::SudokuBoard board;
  board.setRecordHistory(false);
  board.setLogHistory(false);
  const int passes = interleaved ? rounds : 1, each = interleaved ? 1 : rounds;
  for (int pass = 0; pass < passes; ++pass) {
    Rounds(each, solve, [&](std::size_t i) {
      solver.cells = puzzles[i].read;
      result = CellGrid();
      return Time([&] { g_sink += solver.Solve(result); });
    });
    Rounds(each, search, [&](std::size_t i) {
      const CellMasks& masks = puzzles[i].propagated_masks;
      return Time([&] { g_sink += SmallestSolution(masks, digits); });
    });
    Rounds(each, count, [&](std::size_t i) {
      const CellGrid& propagated = puzzles[i].propagated;
      return Time([&] { g_sink += CountSolutions(propagated, 2); });
    });
    Rounds(each, qqwing, [&](std::size_t i) {
      int* cells = puzzles[i].qqwing_cells.data();
      return Time([&] {
        board.setPuzzle(cells);
        g_sink += board.solve();
      });
    });
  }
  const Figures s = FiguresOf(solve), f = FiguresOf(search), c = FiguresOf(count),
                q = FiguresOf(qqwing);
  std::printf("%-12s %7zu  %8.2f %8.2f %9.1f  %8.2f %8.2f %9.1f  %8.2f %8.2f %9.1f  %8.2f %8.2f %9.1f  %6.1fx\n",
              file_name, n, s.mean, s.median, s.worst, f.mean, f.median, f.worst, c.mean,
              c.median, c.worst, q.mean, q.median, q.worst, q.mean / s.mean);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  bool interleaved = false;
  int rounds = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--interleaved") == 0) {
      interleaved = true;
    } else if (argv[i][0] != '-') {
      rounds = std::max(1, std::atoi(argv[i]));
    } else {
      std::fprintf(stderr, "usage: %s [--interleaved] [ROUNDS]\n", argv[0]);
      return 2;
    }
  }
  std::printf("µs per puzzle, best of each puzzle's rounds (%s); "
              "ratio = qqwing mean / Solve mean\n",
              interleaved ? "the four in turn in each round" : "each one's rounds back to back");
  std::printf("%-12s %7s  %-27s  %-27s  %-27s  %-27s  %s\n", "set", "puzzles",
              "Solve mean/median/worst", "search mean/median/worst",
              "count to 2 mean/median/worst", "qqwing mean/median/worst", "ratio");
  MeasureSet("17clue.txt", rounds > 0 ? rounds : 3, interleaved);
  MeasureSet("top95.txt", rounds > 0 ? rounds : 30, interleaved);
  MeasureSet("hardest.txt", rounds > 0 ? rounds : 200, interleaved);
  std::printf("(sum of results %ld)\n", g_sink);
  return 0;
}
