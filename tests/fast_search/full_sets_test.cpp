// Every puzzle of the shared sets through Solve, as the window reads a board: each result must
// keep the givens and obey the rules, and, where qqwing is installed, be the solution qqwing
// finds (every puzzle of these sets has exactly one).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "solver/sudoku_solver.h"
#include "tests/fast_search/board_checks.h"
#include "tests/fast_search/puzzle_sets.h"

namespace {

bool QqwingInstalled() { return std::system("command -v qqwing >/dev/null 2>&1") == 0; }

// qqwing's solutions of lines first..last (from 1) of a file. The child process starts at
// once and a thread drains its output, so it runs while this process solves instead of
// stopping at a full pipe.
class QqwingRun {
 public:
  QqwingRun(const std::string& path, std::size_t first, std::size_t last) {
    const std::string command = "sed -n '" + std::to_string(first) + "," + std::to_string(last) +
                                "p' '" + path + "' | qqwing --solve --one-line";
    solutions_ = std::async(std::launch::async, [command] { return Run(command); });
  }

  // Its output lines of 81 characters, once it has ended.
  std::vector<std::string> Solutions() { return solutions_.get(); }

 private:
  static std::vector<std::string> Run(const std::string& command) {
    std::vector<std::string> lines;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return lines;
    std::string line;
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
      if (c != '\n') {
        line += static_cast<char>(c);
        continue;
      }
      if (line.size() == 81) lines.push_back(line);
      line.clear();
    }
    pclose(pipe);
    return lines;
  }

  std::future<std::vector<std::string>> solutions_;
};

// The board the window would read from the line: ReadFromGrid with the line's givens.
std::string SolveAsTheWindowReads(const std::string& line, bool& failed, bool& valid) {
  SudokuSolver solver;
  solver.ReadFromGrid([&](int column, int row) -> std::optional<std::int32_t> {
    const char c = line[(row - 1) * 9 + (column - 1)];
    if (c >= '1' && c <= '9') return c - '0';
    return std::nullopt;
  });
  CellGrid result;
  failed = solver.Solve(result);
  valid = IsValidSolutionOf(result, BoardFromLine(line));
  return LineFromBoard(result);
}

void SolveWholeSet(const char* file_name) {
  const std::string path = PuzzleSetPath(file_name);
  const std::vector<std::string> puzzles = ReadPuzzleLines(path);
  ASSERT_FALSE(puzzles.empty()) << path;

  // Several qqwing processes on slices of the file: one alone takes longer than the solving.
  std::vector<std::unique_ptr<QqwingRun>> runs;
  const bool compare = QqwingInstalled();
  const std::size_t slices = 8, per_slice = (puzzles.size() + slices - 1) / slices;
  if (compare) {
    for (std::size_t first = 1; first <= puzzles.size(); first += per_slice) {
      runs.push_back(std::make_unique<QqwingRun>(path, first, first + per_slice - 1));
    }
  }

  std::vector<std::string> ours;
  ours.reserve(puzzles.size());
  for (std::size_t i = 0; i < puzzles.size(); ++i) {
    bool failed = true, valid = false;
    ours.push_back(SolveAsTheWindowReads(puzzles[i], failed, valid));
    EXPECT_FALSE(failed) << file_name << " line " << i + 1;
    EXPECT_TRUE(valid) << file_name << " line " << i + 1 << ": " << ours.back();
  }

  if (!compare) {
    std::printf("qqwing is not on PATH: %s checked against the rules only\n", file_name);
    return;
  }
  std::vector<std::string> theirs;
  for (const auto& run : runs) {
    for (std::string& line : run->Solutions()) theirs.push_back(std::move(line));
  }
  ASSERT_EQ(theirs.size(), puzzles.size()) << "qqwing's output for " << file_name;
  for (std::size_t i = 0; i < puzzles.size(); ++i) {
    EXPECT_EQ(ours[i], theirs[i]) << file_name << " line " << i + 1 << ": " << puzzles[i];
  }
}

TEST(EveryPuzzle, Hardest) { SolveWholeSet("hardest.txt"); }
TEST(EveryPuzzle, Top95) { SolveWholeSet("top95.txt"); }
TEST(EveryPuzzle, SeventeenClues) { SolveWholeSet("17clue.txt"); }

}  // namespace
