// The real sudoku-solve as a child process: options, inputs, outputs and exit status.
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/puzzle_sets.h"
#include "tests/support/qqwing.h"
#include "tests/support/shared_boards.h"
#include "version.h"

namespace shudu {
namespace {

const std::string kProgram = SUDOKU_SOLVE_PROGRAM;
const std::string kFixtures = CLI_FIXTURES_DIR;

std::string Fixture(const std::string& name) { return kFixtures + "/" + name; }

// The solutions of the three hardest-list puzzles used in the fixtures.
const std::string kSolution1(kSeventeenGivens[0].solution);
const std::string kSolution2(kOtherGrid);
const std::string kSolution3 =
    "128547639345869217679213548912486375784352196536791482891624753467935821253178964";

// What a finished run left behind. The signal that ended a child is not kept here, so the
// closed-pipe test calls RunProgram itself to see it.
struct Outcome {
  std::string out;
  std::string err;
  int status = -1;
};

// Binary mode keeps CR LF and every other byte as stored, which the exact comparisons need. A file
// that cannot be opened gives an empty string and no error, so a missing fixture shows only in the
// checks that follow.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A temporary file that the child writes and the test reads back.
class TempFile {
 public:
  // mkstemp replaces the six X's in name with a unique ending and creates the file, so path_ is
  // taken from name after the call. The descriptor is closed at once because the tests and the
  // child work by path.
  TempFile() {
    char name[] = "/tmp/sudoku_solve_test.XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    path_ = name;
  }
  // The file goes away with the object, so a TempFile has to outlive every run that is given its
  // path.
  ~TempFile() { std::remove(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Runs sudoku-solve with args; standard input comes from the file input (none: /dev/null).
// Standard output is captured, or appended to the file appended_to.
Outcome RunSolve(const std::vector<std::string>& args, const std::string& input = "/dev/null",
                 const std::string& appended_to = "") {
  // The program's own path comes first, as argv[0]; the caller's arguments follow in their order.
  std::vector<std::string> argv = {kProgram};
  argv.insert(argv.end(), args.begin(), args.end());
  ChildOptions options;
  options.in = InputFile(input);
  if (!appended_to.empty()) options.out = AppendedTo(appended_to);
  const ChildEnd end = RunProgram(argv, options);
  // ADD_FAILURE marks the test as failed but does not leave the function. A fatal ASSERT could not
  // be used here, since it returns without a value, so the caller still gets an Outcome and goes
  // on.
  if (!end.started) ADD_FAILURE() << "cannot start " << kProgram;
  return {end.out, end.err, end.status};
}

// Puts an LF after every line, the last one too, so comparing a whole output with it also catches
// a missing final LF or an extra empty line.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// 81 single digits separated by spaces: a solution in the --candidates form.
std::string Spaced(const std::string& digits) {
  // The blank goes before each digit except the first: "123" becomes "1 2 3", and 81 digits become
  // 161 characters with no blank at the end.
  std::string text;
  for (const char c : digits) {
    if (!text.empty()) text.push_back(' ');
    text.push_back(c);
  }
  return text;
}

TEST(SudokuSolve, FileWithCommentAndEmptyLineGivesOneSolutionPerPuzzle) {
  const Outcome run = RunSolve({Fixture("two_puzzles.txt")});
  // Comparing the whole output and an empty standard error shows that the comment and the empty
  // line count neither as puzzles nor as bad lines.
  EXPECT_EQ(run.out, Lines({kSolution1, kSolution2}));
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

TEST(SudokuSolve, StandardInputWhenNoFileIsNamed) {
  // The empty list is a run without arguments; "-" names standard input explicitly. Both have to
  // read the same stream.
  for (const auto& args : {std::vector<std::string>{}, std::vector<std::string>{"-"}}) {
    const Outcome run = RunSolve(args, Fixture("two_puzzles.txt"));
    EXPECT_EQ(run.out, Lines({kSolution1, kSolution2}));
    EXPECT_EQ(run.status, 0);
  }
}

TEST(SudokuSolve, UnsolvablePuzzlesPrintNoSolutionAndExitOne) {
  // A row holding one digit twice, and a puzzle that fails only after guessing.
  const Outcome run = RunSolve({Fixture("unsolvable.txt"), Fixture("two_puzzles.txt")});
  // Output follows the order of the arguments, and each unsolvable puzzle takes a line of its own.
  // One failure is enough for status 1, although the puzzles after it are solved.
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
  // The first file alone would give status 1 and the second alone status 2; together they have to
  // give 2, whatever the order of severity in which they are met.
  const Outcome run = RunSolve({Fixture("unsolvable.txt"), Fixture("mixed.txt")});
  EXPECT_EQ(run.out, Lines({"no solution", "no solution", kSolution1, kSolution3}));
  EXPECT_EQ(run.status, 2);
}

TEST(SudokuSolve, UnreadableFilesAreNamedAndTheOthersSolved) {
  // The second case is the fixtures directory itself. A directory can usually be opened for
  // reading and fails only when it is read, so the two cases cover a failing open and a failing
  // read.
  for (const std::string& bad : {Fixture("no_such_file.txt"), kFixtures}) {
    const Outcome run = RunSolve({bad, Fixture("two_puzzles.txt")});
    EXPECT_EQ(run.out, Lines({kSolution1, kSolution2})) << bad;
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with". The
    // reason after the file name is the system's text and is left unchecked.
    EXPECT_EQ(run.err.rfind("sudoku-solve: " + bad + ": ", 0), 0u) << run.err;
    EXPECT_EQ(run.status, 2) << bad;
  }
}

TEST(SudokuSolve, UsageErrorsSolveNothingAndExitTwo) {
  // An unknown long option, an unknown short one, --grid with nothing after it, and --grid with an
  // empty name. A readable puzzle file is named in two of the cases and standard input holds
  // puzzles in all of them, so empty output shows that the arguments are checked before anything
  // is solved.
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

// A solved cell has one candidate left, so a solved board prints as its 81 digits with blanks
// between them, which is what Spaced builds.
TEST(SudokuSolve, CandidatesPrintTheWholeResultBoard) {
  const Outcome run =
      RunSolve({"--candidates", Fixture("unsolvable.txt"), Fixture("two_puzzles.txt")});
  // Whether the search fails at once (a repeated given) or after trials, the board it leaves
  // is no answer.
  EXPECT_EQ(run.out, Lines({"no solution", "no solution", Spaced(kSolution1), Spaced(kSolution2)}));
  EXPECT_EQ(run.status, 1);
}

TEST(SudokuSolve, GridFileReadsLikeTheWindowsPuzzleFile) {
  // Nine CR LF lines of comma-separated items, '0' an empty cell: the first puzzle again.
  const Outcome solved = RunSolve({Fixture("two_puzzles.txt"), "--grid", Fixture("grid_crlf.txt")});
  // The grid comes last among the arguments, so its solution is the third line: --grid applies to
  // the argument after it and does not change how the earlier file is read.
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
  // The empty form stands for no extra option, so the comparison covers both the plain output and
  // the --candidates output.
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
    // The inputs hold unsolvable puzzles, so 1 is the right status. Checking it keeps the test
    // from passing when both runs fail alike, for example with status 2 and no output.
    EXPECT_EQ(a.status, 1) << form;
  }
}

TEST(SudokuSolve, StatsGoToStandardError) {
  const Outcome run = RunSolve({"--stats", Fixture("two_puzzles.txt"), Fixture("unsolvable.txt")});
  EXPECT_EQ(run.out, Lines({kSolution1, kSolution2, "no solution", "no solution"}));
  // The times differ from run to run, so only their format is fixed, while the counts are exact: 4
  // puzzles, 2 solved and 2 not. Either search name is accepted. regex_match has to cover the
  // whole text, so any other message on standard error fails the test.
  const std::regex stats(
      "puzzles 4, solved 2, unsolved 2, total [0-9]+\\.[0-9]{3} ms, "
      "mean [0-9]+\\.[0-9] us, worst [0-9]+\\.[0-9] us, wall [0-9]+\\.[0-9]{3} ms, "
      "[0-9]+ puzzles/s, search (x86-64|x86-64-v3)\n");
  EXPECT_TRUE(std::regex_match(run.err, stats)) << run.err;
}

TEST(SudokuSolve, BaselineSearchGivesTheSameOutputAndIsNamed) {
  const std::vector<std::string> inputs = {Fixture("two_puzzles.txt"), Fixture("unsolvable.txt")};
  std::vector<std::string> baseline = inputs;
  baseline.insert(baseline.begin(), {"--baseline", "--stats"});
  // This run has no --stats, so only output and status are compared between the two; standard
  // error is examined for the baseline run alone.
  const Outcome fast = RunSolve(inputs);
  const Outcome run = RunSolve(baseline);
  EXPECT_EQ(run.out, fast.out);
  EXPECT_EQ(run.status, fast.status);
  // Without --baseline the name may be x86-64 or x86-64-v3; with it only the first is right. The
  // leading ", search " and the LF keep the longer name from matching. --exact reports a third
  // name.
  EXPECT_TRUE(run.err.ends_with(", search x86-64\n")) << run.err;
  EXPECT_TRUE(RunSolve({"--exact", "--stats", Fixture("two_puzzles.txt")})
                  .err.ends_with(", search step by step\n"));
}

// Every puzzle of the hardest list, solved as an independent solver solves it.
TEST(SudokuSolve, HardestListAgreesWithQqwing) {
  const std::optional<std::vector<std::string>> theirs =
      QqwingSolutions(PuzzleLines("hardest.txt"));
  if (!theirs) GTEST_SKIP() << "qqwing not on PATH";
  const Outcome run = RunSolve({}, PuzzleSetPath("hardest.txt"));
  EXPECT_EQ(run.status, 0);
  // The fixed count keeps the comparison below from passing on two lists that are both empty or
  // cut short.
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
    // Standard input brings no file name, so the layout has to be told from the text alone.
    const Outcome from_stdin = RunSolve({"-"}, Fixture(name));
    EXPECT_EQ(from_stdin.out, Lines({kSolution1})) << name;
  }
}

TEST(SudokuSolve, ABadGridNamesItsFileAndLineAndGivesNoPuzzle) {
  const Outcome run = RunSolve({Fixture("grid_short_row.sdk"), Fixture("two_puzzles.txt")});
  EXPECT_EQ(run.out, Lines({kSolution1, kSolution2}));
  // The whole of standard error is compared: one message for the first bad row, not one for each
  // line of the grid. The grid adds nothing to the output, which starts with the second file's
  // solutions.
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
  // A "+" means that counting stopped at the limit, so more solutions may exist; a plain number is
  // the full count. A puzzle with two solutions gives "2+" at a limit of 2 and "2" at a limit of
  // 10, where the search ran out first. A puzzle with one gives "1+" at a limit of 1. Plain
  // --count behaves as a limit of 2.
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
  // Zero, an empty value, a value that is no number and one above the 32-bit range (2147483647)
  // are refused as usage errors, not rounded to some usable limit.
  for (const std::string bad : {"--count=0", "--count=", "--count=x", "--count=99999999999"}) {
    EXPECT_EQ(RunSolve({bad, Fixture("two_puzzles.txt")}).status, 2) << bad;
  }
}

TEST(SudokuSolve, VersionIsTheProjectVersion) {
  const Outcome run = RunSolve({"--version"});
  EXPECT_EQ(run.out, std::string("sudoku-solve ") + kSudokuVersion + "\n");
  EXPECT_EQ(run.status, 0);
}

// Every option the program takes is named in its help (and so in the man page made from it,
// whose own test checks the page against the help), as is every exit status it gives.
TEST(SudokuSolve, EveryOptionItTakesIsInItsHelp) {
  const std::string help = RunSolve({"--help"}).out;
  const std::string puzzles = Fixture("two_puzzles.txt");
  // This table is kept by hand: a new option is checked only after it gets an entry here. The
  // arguments have to make a run that ends with status 0, so they use puzzles with exactly one
  // solution.
  const struct {
    std::string option;
    std::vector<std::string> args;
  } taken[] = {
      {"--grid", {"--grid", Fixture("grid_crlf.txt")}},
      {"--count", {"--count=3", puzzles}},
      {"--candidates", {"--candidates", puzzles}},
      {"--rate", {"--rate", puzzles}},
      {"--explain", {"--explain", puzzles}},
      {"--exact", {"--exact", puzzles}},
      {"--baseline", {"--baseline", puzzles}},
      {"--jobs", {"--jobs", "2", puzzles}},
      {"-j", {"-j", "2", puzzles}},
      {"--stats", {"--stats", puzzles}},
      {"--help", {"--help"}},
      {"--version", {"--version"}},
  };
  for (const auto& t : taken) {
    EXPECT_EQ(RunSolve(t.args).status, 0) << t.option << " is not taken";
    EXPECT_NE(help.find(t.option), std::string::npos) << t.option << " is not in the help";
  }
  // 0 solved, 1 some without solution, 2 bad input, 3 out of memory, 4 a failed write: the
  // statuses the other tests see it give.
  EXPECT_NE(help.find("Exit status:"), std::string::npos);
  // The blanks around each digit tie the search to an indented entry of the status list; a bare
  // digit could match anywhere in the help.
  for (const std::string status : {"  0 ", "  1 ", "  2 ", "  3 ", "  4 "}) {
    EXPECT_NE(help.find(status), std::string::npos) << status;
  }
}

TEST(SudokuSolve, CountAgreesWithQqwingOnTheSharedSets) {
  for (const std::string set : {"hardest.txt", "top95.txt", "17clue.txt"}) {
    const std::vector<std::string> puzzles = PuzzleLines(set);
    std::optional<std::vector<std::string>> theirs = QqwingCounts(puzzles);
    if (!theirs) GTEST_SKIP() << "qqwing not on PATH";
    // Plain --count looks for a second solution before it stops, so "1" says that none was found;
    // a puzzle with more would print "2+".
    const Outcome run = RunSolve({"--count", PuzzleSetPath(set)});
    EXPECT_EQ(run.status, 0) << set;
    // Every puzzle of the sets has exactly one solution.
    EXPECT_EQ(run.out, Lines(std::vector<std::string>(puzzles.size(), "1"))) << set;
    EXPECT_EQ(run.out, Lines(*theirs)) << set;
  }
}

TEST(SudokuSolve, RefusesAnInputThatIsTheOutputBeforeReadingIt) {
  // sudoku-solve self.txt other.txt >> self.txt: the other file is still solved.
  TempFile self;
  const std::string puzzles = ReadFile(Fixture("two_puzzles.txt"));
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the child opens it. A named stream could still hold the text in its buffer.
  std::ofstream(self.path(), std::ios::binary) << puzzles;
  const Outcome named = RunSolve({self.path(), Fixture("puzzle.sdk")}, "/dev/null", self.path());
  EXPECT_EQ(named.status, 2);
  EXPECT_EQ(named.err, "sudoku-solve: " + self.path() + ": input file is output file\n");
  // The file holds its old text and one more line, the solution of puzzle.sdk. A solution is
  // itself a line of 81 digits, so a program that read this file while appending to it could take
  // its own results for further puzzles.
  EXPECT_EQ(ReadFile(self.path()), puzzles + Lines({kSolution1}));

  // sudoku-solve < self.txt >> self.txt, and --grid the same way.
  std::ofstream(self.path(), std::ios::binary | std::ios::trunc) << puzzles;
  // Standard input is the only input in both runs, so nothing may be appended. The file therefore
  // keeps its text, and the second run can use it without writing it again.
  for (const auto& args : {std::vector<std::string>{}, std::vector<std::string>{"--grid", "-"}}) {
    const Outcome piped = RunSolve(args, self.path(), self.path());
    EXPECT_EQ(piped.status, 2);
    EXPECT_EQ(piped.err, "sudoku-solve: <stdin>: input file is output file\n");
    EXPECT_EQ(ReadFile(self.path()), puzzles);
  }
}

TEST(SudokuSolve, ACollectionWithABadFirstLineSolvesEveryOtherPuzzle) {
  const std::string top95 = ReadFile(PuzzleSetPath("top95.txt"));
  const Outcome whole = RunSolve({PuzzleSetPath("top95.txt")});
  ASSERT_EQ(whole.status, 0);
  const std::string line80(80, '.');
  const std::string line82(82, '.');
  // The first two lines hold only valid characters and are wrong in length alone, by one either
  // way; the third is a title of 21 characters. Each has to cost one message and no puzzle.
  for (const std::string& first : {line80, line82, std::string("top95, from the forum")}) {
    TempFile file;
    std::ofstream(file.path(), std::ios::binary) << first << "\n" << top95;
    const Outcome run = RunSolve({file.path()});
    // The reference run had no bad line in front, so equal output means that the bad line neither
    // hid a puzzle nor added a result line.
    EXPECT_EQ(run.out, whole.out) << first;
    EXPECT_EQ(run.err, "sudoku-solve: " + file.path() + ":1: expected 81 characters, got " +
                           std::to_string(first.size()) + "\n");
    EXPECT_EQ(run.status, 2) << first;
  }
}

TEST(SudokuSolve, PrintsWhatItHasWheneverItsReadWouldWait) {
  // A writer that sends one puzzle and waits for its solution before sending the next, as a
  // program driving sudoku-solve through a pipeline does; with several threads and with one.
  const std::string puzzle1 = ReadFile(Fixture("two_puzzles.txt")).substr(49, 82);
  // The cut starts at offset 49 of the fixture and takes 82 characters, 81 cells and their LF. If
  // the text before the puzzle changes length, the piece no longer ends with the LF and the test
  // stops here.
  ASSERT_EQ(puzzle1.back(), '\n');
  for (const std::string jobs : {"1", "4"}) {
    ChildSession solve({kProgram, "-j", jobs});
    ASSERT_TRUE(solve.started());
    ASSERT_TRUE(solve.Send(puzzle1.substr(0, 40)));  // a line in two parts, the first one alone
    // Forty characters are no complete line, so there is nothing to solve yet and nothing may be
    // printed.
    EXPECT_EQ(solve.ReadLines(1, 1), "") << jobs;
    ASSERT_TRUE(solve.Send(puzzle1.substr(40)));
    // The input is still open, so the solution has to come without an end of input. A program that
    // held it back would wait for more puzzles while the writer waited for the answer, and neither
    // would go on.
    EXPECT_EQ(solve.ReadLines(1, 20), Lines({kSolution1})) << jobs;
    ASSERT_TRUE(solve.Send(puzzle1));
    EXPECT_EQ(solve.ReadLines(1, 20), Lines({kSolution1})) << jobs;
    solve.CloseInput();
    // Closing the input ends the run. Both solutions have been read already, so any further line
    // would be a repeated result.
    EXPECT_EQ(solve.ReadLines(1, 20), "") << jobs;
    EXPECT_EQ(solve.Wait().status, 0) << jobs;
  }
}

TEST(SudokuSolve, AClosedPipeEndsTheRunBySignalOrWithStatusFour) {
  // Standard output is a pipe whose reader has gone. With SIGPIPE at its default action the
  // program ends by that signal, as standard tools do; where it is ignored, with status 4.
  for (const bool ignored : {false, true}) {
    ChildOptions options;
    options.out = PipeWithoutReader();
    // A child inherits an ignored signal through exec, so whoever starts the program decides which
    // of the two endings it gets. With SIGPIPE ignored, the write fails with EPIPE, whose text is
    // the "Broken pipe" expected below.
    options.sigpipe_ignored = ignored;
    const ChildEnd end = RunProgram({kProgram, Fixture("two_puzzles.txt")}, options);
    ASSERT_TRUE(end.started);
    if (ignored) {
      EXPECT_EQ(end.status, 4) << end.signal;
      EXPECT_EQ(end.err, "sudoku-solve: cannot write the results: Broken pipe\n");
    } else {
      EXPECT_EQ(end.signal, SIGPIPE) << end.status;
    }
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
    // The inner block closes the stream, and so writes out its buffer, before the program reads
    // the file.
    std::ofstream out(input.path());
    for (const std::string line : kRatedLines) {
      out << line << '\n';
      // The cells take indices 0 to 80 and the blank index 81, so the rating starts at 82:
      // "1.2/1.2/1.2" for the first line.
      expected += line.substr(82) + "\n";
    }
  }
  // The four ratings all differ, so results printed in the order in which threads finish would
  // show. The value is joined to -j here; other tests pass it as a separate argument.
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
    // --explain puts an empty line between the blocks of two puzzles but none after the last, so
    // "several solutions" ends the output in both forms.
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
    // The first puzzle is written as its 81 cells alone and the second with its rating behind it;
    // both have to be read.
    out << std::string(kRatedLines[0]).substr(0, 81) << '\n' << kRatedLines[2] << '\n';
  }
  const Outcome run = RunSolve({"--explain", input.path()});
  EXPECT_EQ(run.status, 0);
  const std::size_t gap = run.out.find("\n\n");
  ASSERT_NE(gap, std::string::npos) << run.out;
  // Starting at gap + 1 finds a second separator anywhere later and also a third LF directly after
  // the first two, so the output has exactly two blocks.
  EXPECT_EQ(run.out.find("\n\n", gap + 1), std::string::npos) << "one empty line between blocks";
  // The first puzzle has a 5 in row 4, in row 5 and in column 1. In box 4 (rows 4 to 6, columns 1
  // to 3) that leaves only row 6, column 3 for its 5, as the step says.
  EXPECT_EQ(run.out.rfind("1.2 Hidden Single: r6c3=5 (the only 5 in box 4)\n", 0), 0u) << run.out;
  // A step is a rating, a name without a colon, one or more cell entries such as r6c3=5, with "="
  // or "-" before the digit, and a reason in parentheses.
  const std::regex step(R"(\d+\.\d [^:]+: (r\dc\d[=-]\d)( r\dc\d[=-]\d)* \(.+\))");
  std::istringstream lines(run.out);
  int steps = 0, solutions = 0;
  bool xy_wing = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) continue;
    // A line of 81 digits is a solution; every other line that is not empty has to match the step
    // pattern, so stray text fails the test.
    if (std::regex_match(line, std::regex("[1-9]{81}"))) {
      ++solutions;
    } else {
      EXPECT_TRUE(std::regex_match(line, step)) << line;
      ++steps;
      // The second puzzle is rated 4.2 in kRatedLines, so a step with that same number has to
      // appear among its steps.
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
  // Each of these options is accepted alone in other tests, so only the combination can be at
  // fault, and the message has to say so. Standard input holds solvable puzzles, so the empty
  // output shows that nothing was started.
  for (const auto& args : usage_errors) {
    const Outcome run = RunSolve(args, Fixture("two_puzzles.txt"));
    EXPECT_EQ(run.out, "") << args[0] << " " << args[1];
    EXPECT_NE(run.err.find("cannot be combined"), std::string::npos) << run.err;
    EXPECT_EQ(run.status, 2) << args[0] << " " << args[1];
  }
}

}  // namespace
}  // namespace shudu
