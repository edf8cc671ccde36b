// sudoku-solve on several threads prints exactly what it prints on one: the same lines in the
// input order, for every shared set and for inputs that mix collections, grids and bad lines.
// Run under ThreadSanitizer with the other tests that start threads.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/puzzle_sets.h"

namespace {

const std::string kProgram = SUDOKU_SOLVE_PROGRAM;
const std::string kFixtures = CLI_FIXTURES_DIR;

struct Printed {
  std::string out;
  int status = -1;
};

// sudoku-solve with args (each quoted), its standard error dropped.
Printed Run(const std::vector<std::string>& args) {
  std::string command = "'" + kProgram + "'";
  for (const std::string& arg : args) command += " '" + arg + "'";
  command += " 2>/dev/null </dev/null";
  Printed printed;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return printed;
  char piece[1 << 16];
  for (std::size_t count; (count = std::fread(piece, 1, sizeof piece, pipe)) > 0;) {
    printed.out.append(piece, count);
  }
  const int status = pclose(pipe);
  printed.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return printed;
}

void ExpectSameOnEveryNumberOfThreads(const std::vector<std::string>& args) {
  std::vector<std::string> one = {"-j", "1"};
  one.insert(one.end(), args.begin(), args.end());
  const Printed reference = Run(one);
  ASSERT_FALSE(reference.out.empty());
  for (const std::string jobs : {"2", "7", ""}) {  // "": one per core
    std::vector<std::string> many;
    if (!jobs.empty()) many = {"--jobs=" + jobs};
    many.insert(many.end(), args.begin(), args.end());
    const Printed printed = Run(many);
    EXPECT_EQ(printed.status, reference.status) << "jobs " << jobs;
    EXPECT_TRUE(printed.out == reference.out) << "jobs " << jobs << ": the output differs";
  }
}

TEST(SudokuSolveJobs, EverySharedSetPrintsTheSameAsOnOneThread) {
  for (const std::string set : {"17clue.txt", "top95.txt", "hardest.txt"}) {
    SCOPED_TRACE(set);
    ExpectSameOnEveryNumberOfThreads({PuzzleSetPath(set)});
  }
  ExpectSameOnEveryNumberOfThreads({"--count", PuzzleSetPath("top95.txt")});
}

TEST(SudokuSolveJobs, MixedInputsKeepTheirOrder) {
  const auto fixture = [](const char* name) { return kFixtures + "/" + name; };
  ExpectSameOnEveryNumberOfThreads(
      {PuzzleSetPath("hardest.txt"), fixture("mixed.txt"), "--grid", fixture("grid_crlf.txt"),
       fixture("unsolvable.txt"), fixture("puzzle.ss"), PuzzleSetPath("top95.txt"),
       fixture("two_solutions.txt")});
}

}  // namespace
