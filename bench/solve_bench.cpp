// solve_bench: per puzzle set, the mean time per puzzle of
//
//   Solve           the whole call, from the board as ReadFromGrid leaves it
//   search          the fast search alone, from the board after the rule's passes
//   count to 2      CountSolutions(board, 2) on that board, as the window asks after a solve
//   qqwing          libqqwing's solver on the same puzzle (setPuzzle and solve)
//
// for each search path (the x86-64 baseline, and x86-64-v3 where the processor has it), with
// qqwing's mean over Solve's, in one process. Each measure is the mean of one pass over the whole
// set after a warm-up pass over it (the lowest of three such passes): the caches then hold that
// solver's code, and a set larger than the branch predictors can learn gives figures that no
// memory of the puzzles flatters. The sets:
// the shared ones, and puzzles that libqqwing generates at a fixed seed (kept in the build
// folder after the first run, as generating them takes a minute): every one of them, which has
// one solution, and the ones among them it rates expert, whose contradictions come early.
//   build/bench/solve_bench [--baseline]     --baseline: the baseline path only
#include <qqwing.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench/mean_of_pass.h"
#include "bench/puzzle_lines.h"
#include "solver/fast_search.h"
#include "solver/search_paths.h"
#include "solver/standard_board.h"
#include "solver/sudoku_solver.h"

namespace shudu {
namespace {

constexpr unsigned kSeed = 20240601;
constexpr int kGenerated = 10000;

// What one measured call is given: the board as read, and as the rule's passes leave it.
struct Puzzle {
  CellGrid read;
  CellGrid propagated;
  CellMasks propagated_masks;
  std::vector<int> qqwing_cells;  // row order, 0 for an empty cell
};

// 81 characters in row order, '1'..'9' a given, anything else an open cell.
Puzzle MakePuzzle(const std::string& line) {
  Givens givens;
  Puzzle puzzle;
  for (int i = 0; i < 81; ++i) {
    const char c = line[i];
    const int digit = c >= '1' && c <= '9' ? c - '0' : 0;
    if (digit != 0) givens(i % 9 + 1, i / 9 + 1) = digit;
    puzzle.qqwing_cells.push_back(digit);
  }
  SudokuSolver solver;
  solver.ReadFromGrid(givens);
  puzzle.read = solver.cells;
  CellGrid ignored;
  solver.Solve(ignored);
  puzzle.propagated = solver.cells;
  ReadMasks(puzzle.propagated, puzzle.propagated_masks);
  return puzzle;
}

// The lines of a file that hold a puzzle: the first 81 characters of each line that long.
// The 81 cells of each puzzle line; none when the file cannot be read.
std::vector<std::string> CellsOf(const std::string& path) {
  std::vector<std::string> cells;
  for (const std::string& line : PuzzleLinesOf(path).value_or(std::vector<std::string>{})) {
    cells.push_back(line.substr(0, 81));
  }
  return cells;
}

// Puzzles libqqwing generates from the seed, each with one solution, and whether it rates
// each expert. Kept in a file beside the benchmark, made on the first run.
struct Generated {
  std::vector<std::string> all, expert;
};

Generated GeneratedPuzzles(const std::string& folder) {
  const std::string path =
      folder + "/qqwing-seed" + std::to_string(kSeed) + "-" + std::to_string(kGenerated) + ".txt";
  Generated generated;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.size() < 83) continue;
    generated.all.push_back(line.substr(0, 81));
    if (line.substr(82) == "expert") generated.expert.push_back(line.substr(0, 81));
  }
  if (generated.all.size() == kGenerated) return generated;
  generated = {};
  std::fprintf(stderr, "generating %d puzzles with libqqwing (seed %u) into %s\n", kGenerated,
               kSeed, path.c_str());
  std::srand(kSeed);  // libqqwing draws from rand()
  qqwing::SudokuBoard board;
  board.setRecordHistory(true);  // its rating needs the steps
  board.setLogHistory(false);
  std::ofstream out(path);
  for (int n = 0; n < kGenerated; ++n) {
    board.generatePuzzle();
    const int* cells = board.getPuzzle();
    std::string line(81, '.');
    for (int i = 0; i < 81; ++i) {
      if (cells[i] != 0) line[i] = static_cast<char>('0' + cells[i]);
    }
    board.solve();
    const bool expert = board.getDifficulty() == qqwing::SudokuBoard::EXPERT;
    out << line << ' ' << (expert ? "expert" : "other") << '\n';
    generated.all.push_back(line);
    if (expert) generated.expert.push_back(line);
  }
  return generated;
}

// Sums the results, printed at the end, so that the compiler cannot drop a measured call.
long g_sink = 0;


void MeasureSet(const char* name, const std::vector<std::string>& lines,
                const std::vector<const SearchPath*>& paths) {
  std::vector<Puzzle> puzzles;
  for (const std::string& line : lines) puzzles.push_back(MakePuzzle(line));
  const std::size_t n = puzzles.size();
  if (n == 0) {
    std::printf("%-16s (no puzzles read)\n", name);
    return;
  }

  qqwing::SudokuBoard board;
  board.setRecordHistory(false);
  board.setLogHistory(false);
  const double qqwing = MeanOfPass(
      n, [](std::size_t) {},
      [&](std::size_t i) {
        board.setPuzzle(puzzles[i].qqwing_cells.data());
        g_sink += board.solve();
      });

  CellDigits digits;
  const auto read_board = [&](std::size_t i) -> const CellGrid& { return puzzles[i].read; };
  for (const SearchPath* path : paths) {
    const double solve = MeanOfSolve(n, *path, read_board, g_sink);
    const double search = MeanOfPass(
        n, [](std::size_t) {},
        [&](std::size_t i) {
          g_sink += SmallestSolution(puzzles[i].propagated_masks, digits, kDeadEndsInOrder, *path);
        });
    const double count = MeanOfPass(
        n, [](std::size_t) {},
        [&](std::size_t i) { g_sink += CountSolutions(puzzles[i].propagated, 2, *path); });
    std::printf("%-16s %7zu  %-10s %8.2f %8.2f %10.2f %9.2f %7.1fx\n", name, n, path->name, solve,
                search, count, qqwing, qqwing / solve);
  }
  std::fflush(stdout);
}

std::string FolderOf(const char* program) {
  const std::string path = program;
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace
}  // namespace shudu

int main(int argc, char** argv) {
  using namespace shudu;
  bool baseline_only = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--baseline") == 0) {
      baseline_only = true;
    } else {
      std::fprintf(stderr, "usage: %s [--baseline]\n", argv[0]);
      return 2;
    }
  }
  std::vector<const SearchPath*> paths = {&BaselineSearchPath()};
  if (baseline_only) {
    ForceBaselineSearchPath();
  } else if (const SearchPath* wide = WideSearchPath()) {
    paths.push_back(wide);
  } else {
    std::printf("(this processor lacks x86-64-v3, or the program was built without that path)\n");
  }
  const Generated generated = GeneratedPuzzles(FolderOf(argv[0]));

  std::printf("µs per puzzle, mean of one pass after a warm-up pass; "
              "ratio = qqwing mean / Solve mean\n");
  std::printf("%-16s %7s  %-10s %8s %8s %10s %9s %8s\n", "set", "puzzles", "path", "Solve",
              "search", "count to 2", "qqwing", "ratio");
  for (const char* set : {"17clue", "top95", "hardest", "se_rated"}) {
    MeasureSet(set, CellsOf(SetPath(std::string(set) + ".txt")), paths);
  }
  MeasureSet("qqwing expert", generated.expert, paths);
  MeasureSet("qqwing all", generated.all, paths);
  std::printf("(sum of results %ld)\n", g_sink);
  return 0;
}
