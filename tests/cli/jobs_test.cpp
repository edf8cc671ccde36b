// sudoku-solve on several threads prints exactly what it prints on one: the same lines in the
// input order, for every shared set and for inputs that mix collections, grids and bad lines.
// Run under ThreadSanitizer with the other tests that start threads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/puzzle_sets.h"

namespace shudu {
namespace {

const std::string kProgram = SUDOKU_SOLVE_PROGRAM;
const std::string kFixtures = CLI_FIXTURES_DIR;

struct Printed {
  std::string out;
  int status = -1;
};

// sudoku-solve with args, its standard error left aside.
Printed Run(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {kProgram};
  argv.insert(argv.end(), args.begin(), args.end());
  const ChildEnd end = RunProgram(argv);
  return {end.out, end.status};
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
}  // namespace shudu
