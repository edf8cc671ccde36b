// sudoku-solve on several threads prints exactly what it prints on one: the same lines in the
// input order, for every shared set and for inputs that mix collections, grids and bad lines.
// Run under ThreadSanitizer with the other tests that start threads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/sanitizers.h"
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
Printed Solved(const std::vector<std::string>& args, const ChildOptions& options = {}) {
  std::vector<std::string> argv = {kProgram};
  argv.insert(argv.end(), args.begin(), args.end());
  const ChildEnd end = RunProgram(argv, options);
  return {end.out, end.status};
}

void ExpectSameOnEveryNumberOfThreads(const std::vector<std::string>& args) {
  std::vector<std::string> one = {"-j", "1"};
  one.insert(one.end(), args.begin(), args.end());
  const Printed reference = Solved(one);
  ASSERT_FALSE(reference.out.empty());
  for (const std::string jobs : {"2", "7", ""}) {  // "": one per core
    std::vector<std::string> many;
    if (!jobs.empty()) many = {"--jobs=" + jobs};
    many.insert(many.end(), args.begin(), args.end());
    const Printed printed = Solved(many);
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

// Threads that cannot start leave their work to the calling thread: the same lines in the same
// order and the same status. A new thread's stack is as large as the stack's ceiling, so one
// above the address-space ceiling lets none of the eight start. (Some starting and the others
// not is the path of every run whose threads are all busy; a ceiling that lets only some start
// leaves the program too little memory at random, and ends it with status 3.)
TEST(SudokuSolveJobs, ThreadsThatCannotStartLeaveTheirWorkToTheCallingThread) {
  if (!kAddressCeilings) GTEST_SKIP() << "a sanitizer's shadow memory does not fit a ceiling";
  constexpr std::size_t kMiB = 1024 * 1024;
  const std::vector<std::string> args = {PuzzleSetPath("17clue.txt"),
                                         kFixtures + "/unsolvable.txt",
                                         PuzzleSetPath("top95.txt")};
  std::vector<std::string> one = {"-j", "1"};
  one.insert(one.end(), args.begin(), args.end());
  const Printed reference = Solved(one);
  ASSERT_EQ(reference.status, 1);
  ChildOptions options;
  options.stack = 4096 * kMiB;
  options.address_space = 1000 * kMiB;
  std::vector<std::string> eight = {"-j", "8"};
  eight.insert(eight.end(), args.begin(), args.end());
  const Printed printed = Solved(eight, options);
  EXPECT_EQ(printed.status, reference.status);
  EXPECT_TRUE(printed.out == reference.out) << "the output differs";
}

}  // namespace
}  // namespace shudu
