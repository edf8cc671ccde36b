// The real sudoku-solve as a child process: options, inputs, outputs and exit status.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <future>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/puzzle_sets.h"
#include "tests/support/qqwing.h"
#include "tests/support/shared_boards.h"
#include "version.h"

extern char** environ;

namespace {

const std::string kProgram = SUDOKU_SOLVE_PROGRAM;
const std::string kFixtures = CLI_FIXTURES_DIR;

std::string Fixture(const std::string& name) { return kFixtures + "/" + name; }

// The solutions of the three hardest-list puzzles used in the fixtures.
const std::string kSolution1(kSeventeenGivens[0].solution);
const std::string kSolution2(kOtherGrid);
const std::string kSolution3 =
    "128547639345869217679213548912486375784352196536791482891624753467935821253178964";

struct Outcome {
  std::string out;
  std::string err;
  int status = -1;
};

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A temporary file that the child writes and the test reads back.
class TempFile {
 public:
  TempFile() {
    char name[] = "/tmp/sudoku_solve_test.XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    path_ = name;
  }
  ~TempFile() { std::remove(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Runs sudoku-solve with args; standard input comes from the file input (none: /dev/null).
Outcome RunSolve(const std::vector<std::string>& args, const std::string& input = "/dev/null") {
  TempFile out, err;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.path().c_str(), O_WRONLY | O_TRUNC, 0);
  posix_spawn_file_actions_addopen(&actions, 2, err.path().c_str(), O_WRONLY | O_TRUNC, 0);

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(kProgram.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  Outcome outcome;
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, kProgram.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << kProgram;
    return outcome;
  }
  int wait_status = 0;
  waitpid(pid, &wait_status, 0);
  outcome.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  outcome.out = ReadFile(out.path());
  outcome.err = ReadFile(err.path());
  return outcome;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// 81 single digits separated by spaces: a solution in the --candidates form.
std::string Spaced(const std::string& digits) {
  std::string text;
  for (const char c : digits) {
    if (!text.empty()) text.push_back(' ');
    text.push_back(c);
  }
  return text;
}

TEST(SudokuSolve, FileWithCommentAndEmptyLineGivesOneSolutionPerPuzzle) {
  const Outcome run = RunSolve({Fixture("two_puzzles.txt")});
  EXPECT_EQ(run.out, Lines({kSolution1, kSolution2}));
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

TEST(SudokuSolve, StandardInputWhenNoFileIsNamed) {
  for (const auto& args : {std::vector<std::string>{}, std::vector<std::string>{"-"}}) {
    const Outcome run = RunSolve(args, Fixture("two_puzzles.txt"));
    EXPECT_EQ(run.out, Lines({kSolution1, kSolution2}));
    EXPECT_EQ(run.status, 0);
  }
}

TEST(SudokuSolve, UnsolvablePuzzlesPrintNoSolutionAndExitOne) {
  // A row holding one digit twice, and a puzzle that fails only after guessing.
  const Outcome run = RunSolve({Fixture("unsolvable.txt"), Fixture("two_puzzles.txt")});
  EXPECT_EQ(run.out, Lines({"no solution", "no solution", kSolution1, kSolution2}));
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 1);
}

TEST(SudokuSolve, BadLinesAreNamedAndTheOtherPuzzlesSolved) {
  const Outcome run = RunSolve({Fixture("mixed.txt")});
  EXPECT_EQ(run.out, Lines({kSolution1, kSolution3}));
  EXPECT_NE(run.err.find("sudoku-solve: " + Fixture("mixed.txt") +
                         ":3: expected 81 characters, got 80\n"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find(Fixture("mixed.txt") + ":5: unexpected 'x' at position 41\n"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.status, 2);
}

TEST(SudokuSolve, BadInputWinsOverNoSolution) {
  const Outcome run = RunSolve({Fixture("unsolvable.txt"), Fixture("mixed.txt")});
  EXPECT_EQ(run.out, Lines({"no solution", "no solution", kSolution1, kSolution3}));
  EXPECT_EQ(run.status, 2);
}

TEST(SudokuSolve, UnreadableFilesAreNamedAndTheOthersSolved) {
  for (const std::string& bad : {Fixture("no_such_file.txt"), kFixtures}) {
    const Outcome run = RunSolve({bad, Fixture("two_puzzles.txt")});
    EXPECT_EQ(run.out, Lines({kSolution1, kSolution2})) << bad;
    EXPECT_EQ(run.err.rfind("sudoku-solve: " + bad + ": ", 0), 0u) << run.err;
    EXPECT_EQ(run.status, 2) << bad;
  }
}

TEST(SudokuSolve, UsageErrorsSolveNothingAndExitTwo) {
  const std::vector<std::string> usage_errors[] = {
      {"--frobnicate", Fixture("two_puzzles.txt")},
      {"-x"},
      {Fixture("two_puzzles.txt"), "--grid"},
      {"--grid="},
  };
  for (const auto& args : usage_errors) {
    const Outcome run = RunSolve(args, Fixture("two_puzzles.txt"));
    EXPECT_EQ(run.out, "") << args[0];
    EXPECT_EQ(run.err.rfind("sudoku-solve: ", 0), 0u) << run.err;
    EXPECT_EQ(run.status, 2) << args[0];
  }
  EXPECT_NE(RunSolve({"--frobnicate"}).err.find("--frobnicate"), std::string::npos);
  EXPECT_NE(RunSolve({"--grid"}).err.find("--grid"), std::string::npos);
}

TEST(SudokuSolve, HelpPrintsUsageToStandardOutput) {
  const Outcome run = RunSolve({"--help"});
  EXPECT_EQ(run.out.rfind("Usage: sudoku-solve", 0), 0u) << run.out;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

TEST(SudokuSolve, CandidatesPrintTheWholeResultBoard) {
  std::string zeros = "0";
  for (int i = 1; i < 81; ++i) zeros += " 0";
  const Outcome run =
      RunSolve({"--candidates", Fixture("unsolvable.txt"), Fixture("two_puzzles.txt")});
  std::istringstream lines(run.out);
  std::string conflict, after_guessing, solved1, solved2, extra;
  std::getline(lines, conflict);
  std::getline(lines, after_guessing);
  std::getline(lines, solved1);
  std::getline(lines, solved2);
  // A repeated given fails before any trial: the result board is still fresh.
  EXPECT_EQ(conflict, zeros);
  // A failure after guessing leaves the last trial's board: some cells still list candidates.
  EXPECT_NE(after_guessing, zeros);
  EXPECT_NE(after_guessing.find(','), std::string::npos) << after_guessing;
  EXPECT_EQ(solved1, Spaced(kSolution1));
  EXPECT_EQ(solved2, Spaced(kSolution2));
  EXPECT_FALSE(std::getline(lines, extra));
  EXPECT_EQ(run.status, 1);
}

TEST(SudokuSolve, GridFileReadsLikeTheWindowsPuzzleFile) {
  // Nine CR LF lines of comma-separated items, '0' an empty cell: the first puzzle again.
  const Outcome solved = RunSolve({Fixture("two_puzzles.txt"), "--grid", Fixture("grid_crlf.txt")});
  EXPECT_EQ(solved.out, Lines({kSolution1, kSolution2, kSolution1}));
  EXPECT_EQ(solved.status, 0);

  // The item " 0" is no empty cell but the value 0, which no solution can hold.
  const Outcome failed = RunSolve({"--grid=" + Fixture("grid_space_zero.txt")});
  EXPECT_EQ(failed.out, Lines({"no solution"}));
  EXPECT_EQ(failed.status, 1);

  const Outcome missing = RunSolve({"--grid", Fixture("no_such_file.txt")});
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("no_such_file.txt"), std::string::npos);
  EXPECT_EQ(missing.status, 2);
}

TEST(SudokuSolve, ExactSearchGivesTheSameOutput) {
  const std::vector<std::string> inputs = {Fixture("two_puzzles.txt"), Fixture("unsolvable.txt"),
                                           "--grid", Fixture("grid_space_zero.txt")};
  for (const std::string form : {"", "--candidates"}) {
    std::vector<std::string> fast = inputs, exact = inputs;
    exact.insert(exact.begin(), "--exact");
    if (!form.empty()) {
      fast.insert(fast.begin(), form);
      exact.insert(exact.begin(), form);
    }
    const Outcome a = RunSolve(fast);
    const Outcome b = RunSolve(exact);
    EXPECT_EQ(a.out, b.out) << form;
    EXPECT_EQ(a.status, b.status) << form;
    EXPECT_EQ(a.status, 1) << form;
  }
}

TEST(SudokuSolve, StatsGoToStandardError) {
  const Outcome run = RunSolve({"--stats", Fixture("two_puzzles.txt"), Fixture("unsolvable.txt")});
  EXPECT_EQ(run.out, Lines({kSolution1, kSolution2, "no solution", "no solution"}));
  const std::regex stats(
      "puzzles 4, solved 2, unsolved 2, total [0-9]+\\.[0-9]{3} ms, "
      "mean [0-9]+\\.[0-9] us, worst [0-9]+\\.[0-9] us, wall [0-9]+\\.[0-9]{3} ms, "
      "[0-9]+ puzzles/s\n");
  EXPECT_TRUE(std::regex_match(run.err, stats)) << run.err;
}

// Every puzzle of the hardest list, solved as an independent solver solves it.
TEST(SudokuSolve, HardestListAgreesWithQqwing) {
  const std::optional<std::vector<std::string>> theirs =
      QqwingSolutions(PuzzleLines("hardest.txt"));
  if (!theirs) GTEST_SKIP() << "qqwing not on PATH";
  const Outcome run = RunSolve({}, PuzzleSetPath("hardest.txt"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 12);
  EXPECT_EQ(run.out, Lines(*theirs));
}

TEST(SudokuSolve, ReadsEachFileAsALineCollectionOrOneGridPuzzle) {
  // The same puzzle in every grid layout, beside a collection: one solution per puzzle.
  for (const std::string name :
       {"puzzle.sdk", "puzzle.ss", "puzzle_spaced.txt", "puzzle_commas.txt"}) {
    const Outcome run = RunSolve({Fixture(name), Fixture("two_puzzles.txt")});
    EXPECT_EQ(run.out, Lines({kSolution1, kSolution1, kSolution2})) << name;
    EXPECT_EQ(run.err, "") << name;
    EXPECT_EQ(run.status, 0) << name;
    const Outcome from_stdin = RunSolve({"-"}, Fixture(name));
    EXPECT_EQ(from_stdin.out, Lines({kSolution1})) << name;
  }
}

TEST(SudokuSolve, ABadGridNamesItsFileAndLineAndGivesNoPuzzle) {
  const Outcome run = RunSolve({Fixture("grid_short_row.sdk"), Fixture("two_puzzles.txt")});
  EXPECT_EQ(run.out, Lines({kSolution1, kSolution2}));
  EXPECT_EQ(run.err, "sudoku-solve: " + Fixture("grid_short_row.sdk") +
                         ":6: expected a row of 9 cells, got 8 characters\n");
  EXPECT_EQ(run.status, 2);
}

TEST(SudokuSolve, CountsSolutionsUpToTheLimit) {
  struct Case {
    std::string fixture;
    std::vector<std::string> limit;  // the option
    std::vector<std::string> counts;
  };
  const std::vector<Case> cases = {
      {"unsolvable.txt", {"--count"}, {"0", "0"}},
      {"two_puzzles.txt", {"--count"}, {"1", "1"}},
      {"two_puzzles.txt", {"--count=1"}, {"1+", "1+"}},
      {"two_solutions.txt", {"--count"}, {"2+"}},
      {"two_solutions.txt", {"--count=10"}, {"2"}},
      {"empty_board.txt", {"--count=2"}, {"2+"}},
      {"empty_board.txt", {"--count=10"}, {"10+"}},
      {"empty_board.txt", {"--count=1"}, {"1+"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.limit;
    args.push_back(Fixture(c.fixture));
    const Outcome run = RunSolve(args);
    EXPECT_EQ(run.out, Lines(c.counts)) << c.fixture << " " << c.limit[0];
    // Counting reads every puzzle: no solution is no failure.
    EXPECT_EQ(run.status, 0) << c.fixture << " " << c.limit[0];
  }
  for (const std::string bad : {"--count=0", "--count=", "--count=x", "--count=99999999999"}) {
    EXPECT_EQ(RunSolve({bad, Fixture("two_puzzles.txt")}).status, 2) << bad;
  }
}

TEST(SudokuSolve, VersionIsTheProjectVersion) {
  const Outcome run = RunSolve({"--version"});
  EXPECT_EQ(run.out, std::string("sudoku-solve ") + kSudokuVersion + "\n");
  EXPECT_EQ(run.status, 0);
}

TEST(SudokuSolve, HelpListsEveryOptionAndExitStatus) {
  const std::string help = RunSolve({"--help"}).out;
  for (const std::string item : {"--grid", "--count", "--candidates", "--rate", "--explain",
                                 "--exact", "--jobs",
                                 "--stats", "--help", "--version", "Exit status:", "  0 ",
                                 "  1 ", "  2 ", "  3 ", "  4 "}) {
    EXPECT_NE(help.find(item), std::string::npos) << item;
  }
}

// qqwing's count of each puzzle's solutions, capped at 2, over slices of the list at once.
std::optional<std::vector<std::string>> QqwingCounts(const std::vector<std::string>& puzzles) {
  if (std::system("command -v qqwing >/dev/null 2>&1") != 0) return std::nullopt;
  constexpr std::size_t kSlices = 8;
  const std::size_t per_slice = (puzzles.size() + kSlices - 1) / kSlices;
  std::vector<std::future<std::vector<std::string>>> slices;
  for (std::size_t first = 0; first < puzzles.size(); first += per_slice) {
    slices.push_back(std::async(std::launch::async, [&puzzles, first, per_slice] {
      TempFile input;
      {
        std::ofstream out(input.path());
        for (std::size_t i = first; i < std::min(first + per_slice, puzzles.size()); ++i) {
          out << puzzles[i] << '\n';
        }
      }
      std::vector<std::string> counts;
      const std::string command =
          "qqwing --solve --count-solutions --nosolution --one-line < '" + input.path() + "'";
      FILE* pipe = popen(command.c_str(), "r");
      if (!pipe) return counts;
      char line[256];
      while (std::fgets(line, sizeof line, pipe)) {
        const std::string text = line;
        if (text.find("unique") != std::string::npos) {
          counts.push_back("1");
        } else if (text.find("There are ") == 0) {
          counts.push_back(std::stol(text.substr(10)) >= 2 ? "2+" : text.substr(10, 1));
        }
      }
      pclose(pipe);
      return counts;
    }));
  }
  std::vector<std::string> counts;
  for (auto& slice : slices) {
    for (std::string& count : slice.get()) counts.push_back(std::move(count));
  }
  return counts;
}

TEST(SudokuSolve, CountAgreesWithQqwingOnTheSharedSets) {
  for (const std::string set : {"hardest.txt", "top95.txt", "17clue.txt"}) {
    const std::vector<std::string> puzzles = PuzzleLines(set);
    std::optional<std::vector<std::string>> theirs = QqwingCounts(puzzles);
    if (!theirs) GTEST_SKIP() << "qqwing not on PATH";
    const Outcome run = RunSolve({"--count", PuzzleSetPath(set)});
    EXPECT_EQ(run.status, 0) << set;
    // Every puzzle of the sets has exactly one solution.
    EXPECT_EQ(run.out, Lines(std::vector<std::string>(puzzles.size(), "1"))) << set;
    EXPECT_EQ(run.out, Lines(*theirs)) << set;
  }
}

// Lines of the rated list as it is printed: 81 cells, a space, then ER/EP/ED.
const char* const kRatedLines[] = {
    ".........594...1.......8.....2.5.7..14.2...5..8.7...49..14.7..5.....68..6...89.1. 1.2/1.2/1.2",
    ".....6.7..46.25.91...8..5......79....8........6.1...5...1.8.42.87.94..1.....5...8 2.0/1.2/1.2",
    "...7.4.......6....3.4182...2.83..1...37......4.1......6...7.........5.7...2.4..65 4.2/1.2/1.2",
    "1.......3.6.3..7...7...5..121.7...9...7........8.1..2....8.64....9.2..6....4..... 6.6/1.2/1.2",
};

TEST(SudokuSolve, RateReadsRatedLinesAndPrintsTheirRatingsInOrder) {
  TempFile input;
  std::string expected;
  {
    std::ofstream out(input.path());
    for (const std::string line : kRatedLines) {
      out << line << '\n';
      expected += line.substr(82) + "\n";
    }
  }
  for (const std::string jobs : {"-j1", "-j4"}) {
    const Outcome run = RunSolve({"--rate", jobs, input.path()});
    EXPECT_EQ(run.out, expected) << jobs;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
  }
  // The text after the cells is ignored when solving too.
  EXPECT_EQ(RunSolve({input.path()}).status, 0);
}

TEST(SudokuSolve, RateAndExplainNameBoardsWithoutOneSolution) {
  for (const std::string option : {"--rate", "--explain"}) {
    const Outcome run = RunSolve({option, Fixture("unsolvable.txt"), Fixture("empty_board.txt")});
    const std::string separator = option == "--explain" ? "\n" : "";
    EXPECT_EQ(run.out, "no solution\n" + separator + "no solution\n" + separator +
                           "several solutions\n")
        << option;
    EXPECT_EQ(run.status, 1) << option;
  }
}

TEST(SudokuSolve, ExplainPrintsEachStepThenTheSolution) {
  TempFile input;
  {
    std::ofstream out(input.path());
    out << std::string(kRatedLines[0]).substr(0, 81) << '\n' << kRatedLines[2] << '\n';
  }
  const Outcome run = RunSolve({"--explain", input.path()});
  EXPECT_EQ(run.status, 0);
  const std::size_t gap = run.out.find("\n\n");
  ASSERT_NE(gap, std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("\n\n", gap + 1), std::string::npos) << "one empty line between blocks";
  EXPECT_EQ(run.out.rfind("1.2 Hidden Single: r6c3=5 (the only 5 in box 4)\n", 0), 0u) << run.out;
  const std::regex step(R"(\d+\.\d [^:]+: (r\dc\d[=-]\d)( r\dc\d[=-]\d)* \(.+\))");
  std::istringstream lines(run.out);
  int steps = 0, solutions = 0;
  bool xy_wing = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) continue;
    if (std::regex_match(line, std::regex("[1-9]{81}"))) {
      ++solutions;
    } else {
      EXPECT_TRUE(std::regex_match(line, step)) << line;
      ++steps;
      xy_wing = xy_wing || line.rfind("4.2 XY-Wing: ", 0) == 0;
    }
  }
  EXPECT_EQ(solutions, 2);
  EXPECT_GT(steps, 100);
  EXPECT_TRUE(xy_wing) << "the second puzzle's hardest step";
  EXPECT_NE(run.out.find("\n218645397594372186736918524962854731147293658385761249821437965459126873673589412\n\n"),
            std::string::npos)
      << "the first puzzle's solution ends its block";
}

TEST(SudokuSolve, RateAndExplainRefuseTheOtherOutputs) {
  const std::vector<std::string> usage_errors[] = {
      {"--rate", "--count"},
      {"--explain", "--count=3"},
      {"--rate", "--candidates"},
      {"--explain", "--grid", Fixture("puzzle_commas.txt")},
  };
  for (const auto& args : usage_errors) {
    const Outcome run = RunSolve(args, Fixture("two_puzzles.txt"));
    EXPECT_EQ(run.out, "") << args[0] << " " << args[1];
    EXPECT_NE(run.err.find("cannot be combined"), std::string::npos) << run.err;
    EXPECT_EQ(run.status, 2) << args[0] << " " << args[1];
  }
}

}  // namespace
