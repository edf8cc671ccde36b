// solve_bench: time per puzzle of Solve on each shared puzzle set (median and worst, in
// microseconds), of the fast search alone, and of the step-by-step search against Solve on a
// few top95 lines.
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
#include "tests/support/puzzle_sets.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<CellGrid> LoadBoards(const std::string& file_name) {
  std::vector<CellGrid> boards;
  for (const std::string& line : PuzzleLines(file_name)) {
    boards.push_back(BoardFromLine(line));
  }
  return boards;
}

// Times run() after prepare(board), for every board in each iteration; reports the per-puzzle
// median and worst. prepare is left out of the timing.
template <typename Prepare, typename Run>
void TimeEachPuzzle(benchmark::State& state, const std::vector<CellGrid>& boards,
                    Prepare prepare, Run run) {
  std::vector<double> best(boards.size(), 1e300);
  for (auto _ : state) {
    for (std::size_t i = 0; i < boards.size(); ++i) {
      prepare(boards[i]);
      const Clock::time_point start = Clock::now();
      benchmark::DoNotOptimize(run());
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

// Solve (or the step-by-step search) from the board as ReadFromGrid leaves it, with a fresh
// result board, as the window calls it.
void TimeSolve(benchmark::State& state, const std::vector<CellGrid>& boards, bool step_by_step) {
  SudokuSolver solver;
  CellGrid result;
  TimeEachPuzzle(
      state, boards,
      [&](const CellGrid& board) {
        solver.cells = board;
        result = CellGrid();
      },
      [&] { return step_by_step ? solver.SolveStepByStep(result) : solver.Solve(result); });
}

void BM_Solve(benchmark::State& state, const char* file_name) {
  TimeSolve(state, LoadBoards(file_name), false);
}

void BM_FindSmallestSolution(benchmark::State& state, const char* file_name) {
  const CellGrid* board = nullptr;
  CellGrid solution;
  TimeEachPuzzle(
      state, LoadBoards(file_name), [&](const CellGrid& next) { board = &next; },
      [&] { return FindSmallestSolution(*board, solution); });
}

// A few top95 lines on which the step-by-step search ends within milliseconds (most need
// seconds or more), timed both ways.
std::vector<CellGrid> StepByStepSample() {
  const std::vector<CellGrid> all = LoadBoards("top95.txt");
  std::vector<CellGrid> sample;
  for (const int line : {8, 13, 19, 22, 25}) sample.push_back(all.at(line - 1));
  return sample;
}

void BM_SampleStepByStep(benchmark::State& state) { TimeSolve(state, StepByStepSample(), true); }
void BM_SampleSolve(benchmark::State& state) { TimeSolve(state, StepByStepSample(), false); }

BENCHMARK_CAPTURE(BM_Solve, 17clue, "17clue.txt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Solve, top95, "top95.txt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Solve, hardest, "hardest.txt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindSmallestSolution, 17clue, "17clue.txt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindSmallestSolution, top95, "top95.txt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindSmallestSolution, hardest, "hardest.txt")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SampleStepByStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SampleSolve)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
