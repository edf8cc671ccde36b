// solve_bench: time per puzzle of Solve on each shared puzzle set (median and worst, in
// microseconds), of the fast search alone, and of the step-by-step search on a few top95 lines.
//
// Each benchmark iteration solves the whole set once, timing every puzzle on its own. A puzzle's
// figure is the best of its times over the iterations, so that a stray interruption does not
// become the "worst" puzzle; median and worst are taken over those figures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "solver/fast_search.h"
#include "solver/sudoku_solver.h"
#include "tests/fast_search/puzzle_sets.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<CellGrid> LoadBoards(const std::string& file_name) {
  std::vector<CellGrid> boards;
  for (const std::string& line : ReadPuzzleLines(PuzzleSetPath(file_name))) {
    boards.push_back(BoardFromLine(line));
  }
  return boards;
}

// Runs solve(board) on every board each iteration; reports the per-puzzle median and worst.
template <typename SolveOne>
void TimeEachPuzzle(benchmark::State& state, const std::vector<CellGrid>& boards,
                    SolveOne solve) {
  std::vector<double> best(boards.size(), 1e300);
  for (auto _ : state) {
    for (std::size_t i = 0; i < boards.size(); ++i) {
      const Clock::time_point start = Clock::now();
      benchmark::DoNotOptimize(solve(boards[i]));
      const std::chrono::duration<double, std::micro> took = Clock::now() - start;
      best[i] = std::min(best[i], took.count());
    }
  }
  std::vector<double> sorted = best;
  std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
  state.counters["median_us"] = sorted[sorted.size() / 2];
  state.counters["worst_us"] = *std::max_element(best.begin(), best.end());
  state.counters["puzzles"] = static_cast<double>(boards.size());
}

// The solver's board is set up outside the timing; Solve itself is timed, from the board as
// ReadFromGrid leaves it.
struct SolveOnce {
  explicit SolveOnce(bool step_by_step) : step_by_step(step_by_step) {}
  bool step_by_step;
  SudokuSolver solver;
  CellGrid result;
  bool operator()(const CellGrid& board) {
    solver.cells = board;
    result = CellGrid();
    return step_by_step ? solver.SolveStepByStep(result) : solver.Solve(result);
  }
};

void BM_Solve(benchmark::State& state, const char* file_name) {
  const std::vector<CellGrid> boards = LoadBoards(file_name);
  SolveOnce once(false);
  TimeEachPuzzle(state, boards, [&](const CellGrid& board) { return once(board); });
}

void BM_FindSmallestSolution(benchmark::State& state, const char* file_name) {
  const std::vector<CellGrid> boards = LoadBoards(file_name);
  CellGrid solution;
  TimeEachPuzzle(state, boards,
                 [&](const CellGrid& board) { return FindSmallestSolution(board, solution); });
}

// A few top95 lines on which the step-by-step search ends within about a second.
void BM_SolveStepByStep(benchmark::State& state) {
  const std::vector<CellGrid> all = LoadBoards("top95.txt");
  const std::vector<CellGrid> sample = {all[0], all[2], all[4], all[8]};
  SolveOnce once(true);
  TimeEachPuzzle(state, sample, [&](const CellGrid& board) { return once(board); });
}

BENCHMARK_CAPTURE(BM_Solve, 17clue, "17clue.txt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Solve, top95, "top95.txt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Solve, hardest, "hardest.txt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindSmallestSolution, 17clue, "17clue.txt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindSmallestSolution, top95, "top95.txt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindSmallestSolution, hardest, "hardest.txt")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveStepByStep)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
