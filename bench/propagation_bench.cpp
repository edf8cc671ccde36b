// propagation_bench: where Solve's time goes besides the fast search, per puzzle set and search
// path, in µs per puzzle:
//
//   Solve           the whole call, from the board as ReadFromGrid leaves it
//   search          the fast search alone, from the propagated masks
//   rest            Solve - search: the rule's passes, the standard-board check, the lists read
//                   as masks and the boards written back
//   check+read      IsStandardBoard and ReadMasks on the board as read
//   passes          the rule's passes on the masks as read, call by call in their order
//   rounds          the same propagation in rounds over the whole board, as Solve makes it on
//                   a board with a valid solution (every puzzle here has one)
//   write           WriteMasks of the propagated masks and WriteSolution of the solution
//
// and how many passes the rule makes per puzzle (its mean, and the most). Each figure is the
// lowest of three passes over the set after a warm-up pass, as in solve_bench. The sets: the
// shared ones, and the puzzles solve_bench generated with libqqwing (read from its file in
// this folder, when it has been made).
//   build/bench/propagation_bench            every set, every path
//   build/bench/propagation_bench --once SET [--baseline]
//                                            Solve once per puzzle of SET ("qqwing expert" and
//                                            "qqwing all" included), nothing timed: for
//                                            callgrind
#include <algorithm>
#include <cstdio>
#include <cstring>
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


struct Puzzle {
  CellGrid read;
  CellMasks read_masks;
  CellMasks propagated_masks;
  CellDigits solution{};
  int rule_passes = 0;
};

// 81 characters in row order, '1'..'9' a given, anything else an open cell.
Puzzle MakePuzzle(const std::string& line) {
  Givens givens;
  for (int i = 0; i < 81; ++i) {
    const char c = line[i];
    if (c >= '1' && c <= '9') givens(i % 9 + 1, i / 9 + 1) = c - '0';
  }
  Puzzle puzzle;
  SudokuSolver solver;
  solver.ReadFromGrid(givens);
  puzzle.read = solver.cells;
  ReadMasks(puzzle.read, puzzle.read_masks);
  for (bool changed = true; changed; ++puzzle.rule_passes) {
    changed = false;
    for (int column = 1; column <= 9; ++column) {
      for (int row = 1; row <= 9; ++row) changed |= solver.EliminateAt(column, row);
    }
  }
  ReadMasks(solver.cells, puzzle.propagated_masks);
  SmallestSolution(puzzle.propagated_masks, puzzle.solution);
  return puzzle;
}

// The 81 cells of each puzzle line, of those tagged only_tag when one is given; none when the
// file cannot be read.
std::vector<std::string> CellsOf(const std::string& path, const std::string& only_tag = "") {
  std::vector<std::string> cells;
  for (const std::string& line : PuzzleLinesOf(path).value_or(std::vector<std::string>{})) {
    if (!only_tag.empty() && (line.size() < 83 || line.substr(82) != only_tag)) continue;
    cells.push_back(line.substr(0, 81));
  }
  return cells;
}

struct Set {
  std::string name;
  std::vector<std::string> lines;
};

std::vector<Set> Sets(const std::string& folder) {
  std::vector<Set> sets;
  for (const char* set : {"17clue", "top95", "hardest", "se_rated"}) {
    sets.push_back({set, CellsOf(SetPath(std::string(set) + ".txt"))});
  }
  const std::string generated = folder + "/qqwing-seed20240601-10000.txt";
  sets.push_back({"qqwing expert", CellsOf(generated, "expert")});
  sets.push_back({"qqwing all", CellsOf(generated)});
  return sets;
}

long g_sink = 0;


void MeasureSet(const Set& set, const std::vector<const SearchPath*>& paths) {
  std::vector<Puzzle> puzzles;
  for (const std::string& line : set.lines) puzzles.push_back(MakePuzzle(line));
  const std::size_t n = puzzles.size();
  if (n == 0) {
    std::printf("%-14s (no puzzles read)\n", set.name.c_str());
    return;
  }
  int most_passes = 0;
  double passes_sum = 0;
  for (const Puzzle& p : puzzles) {
    most_passes = std::max(most_passes, p.rule_passes);
    passes_sum += p.rule_passes;
  }

  CellGrid result, written;
  CellMasks masks;
  CellDigits digits;
  const auto nothing = [](std::size_t) {};
  const auto read_board = [&](std::size_t i) -> const CellGrid& { return puzzles[i].read; };
  for (const SearchPath* path : paths) {
    const double solve = MeanOfSolve(n, *path, read_board, g_sink);
    const double search = MeanOfPass(n, nothing, [&](std::size_t i) {
      g_sink += path->smallest_solution(puzzles[i].propagated_masks, digits, kDeadEndsInOrder);
    });
    const double check = MeanOfPass(n, nothing, [&](std::size_t i) {
      g_sink += IsStandardBoard(puzzles[i].read);
      ReadMasks(puzzles[i].read, masks);
      g_sink += masks[i % 81];
    });
    const double passes = MeanOfPass(
        n, [&](std::size_t i) { masks = puzzles[i].read_masks; },
        [&](std::size_t) { g_sink += static_cast<int>(path->propagate_masks(masks)); });
    const double rounds = MeanOfPass(
        n, [&](std::size_t i) { masks = puzzles[i].read_masks; },
        [&](std::size_t) { g_sink += static_cast<int>(path->propagate_solvable_masks(masks)); });
    const double write = MeanOfPass(n, nothing, [&](std::size_t i) {
      WriteMasks(puzzles[i].propagated_masks, written);
      WriteSolution(puzzles[i].solution, result);
      g_sink += written.AtIndex(static_cast<int>(i % 81)).candidates.Size();
    });
    std::printf("%-14s %6zu %-10s %7.2f %7.2f %7.2f %10.2f %7.2f %7.2f %7.2f %7.2f %5d\n",
                set.name.c_str(), n, path->name, solve, search, solve - search, check, passes,
                rounds, write, passes_sum / static_cast<double>(n), most_passes);
  }
  std::fflush(stdout);
}

std::string FolderOf(const char* program) {
  const std::string path = program;
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

int Usage(const char* program) {
  std::fprintf(stderr, "usage: %s [--once SET] [--baseline]\n", program);
  return 2;
}

}  // namespace
}  // namespace shudu

int main(int argc, char** argv) {
  using namespace shudu;
  bool baseline_only = false;
  const char* once = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--baseline") == 0) {
      baseline_only = true;
    } else if (std::strcmp(argv[i], "--once") == 0 && i + 1 < argc) {
      once = argv[++i];
    } else {
      return Usage(argv[0]);
    }
  }
  std::vector<const SearchPath*> paths = {&BaselineSearchPath()};
  if (baseline_only) {
    ForceBaselineSearchPath();
  } else if (const SearchPath* wide = WideSearchPath()) {
    paths.push_back(wide);
  }
  const std::vector<Set> sets = Sets(FolderOf(argv[0]));

  if (once != nullptr) {
    for (const Set& set : sets) {
      if (set.name != once) continue;
      SudokuSolver solver;
      CellGrid result;
      for (const std::string& line : set.lines) {
        Givens givens;
        for (int i = 0; i < 81; ++i) {
          if (line[i] >= '1' && line[i] <= '9') givens(i % 9 + 1, i / 9 + 1) = line[i] - '0';
        }
        solver.ReadFromGrid(givens);
        g_sink += solver.Solve(result);
      }
      std::printf("%s: %zu puzzles on %s (sum of results %ld)\n", once, set.lines.size(),
                  ActiveSearchPath().name, g_sink);
      return 0;
    }
    return Usage(argv[0]);
  }

  std::printf("µs per puzzle, lowest mean of three passes after a warm-up pass\n");
  std::printf("%-14s %6s %-10s %7s %7s %7s %10s %7s %7s %7s %7s %5s\n", "set", "n", "path",
              "Solve", "search", "rest", "check+read", "passes", "rounds", "write", "rule", "most");
  for (const Set& set : sets) MeasureSet(set, paths);
  std::printf("(sum of results %ld)\n", g_sink);
  return 0;
}
