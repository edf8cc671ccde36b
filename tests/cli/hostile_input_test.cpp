// Hostile input, one table against both programs: sudoku-solve run as a child process, and the
// window's read command run in a forked child, each under a ceiling on its address space. Every
// row must end with the expected status and message (the window: with the expected texts and
// without a word), and never by a signal, a hang or exhausted memory. Built without the window
// program, the table runs against sudoku-solve alone. Under a sanitizer no ceiling applies: the
// rows whose input only a ceiling shows to be read within bounds run smaller and are skipped.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/sanitizers.h"
#include "tests/support/shared_boards.h"

#if HOSTILE_INPUT_WINDOW
#include "board_window/board_view.h"
#include "board_window/puzzle_file.h"
#include "platform/grid_model.h"
#endif

namespace shudu {
namespace {

namespace fs = std::filesystem;

const std::string kProgram = SUDOKU_SOLVE_PROGRAM;
const std::string kFixtures = CLI_FIXTURES_DIR;

// The address-space ceiling does not fit the sanitizers' shadow memory.
constexpr bool kCeilings = kAddressCeilings;

constexpr unsigned kChildSeconds = 60;
constexpr std::size_t kMiB = 1024 * 1024;
// Under the sanitizers, which check no ceiling and run slowly, a tenth is enough to find faults.
constexpr std::size_t kHundredMegabytes = (kCeilings ? 100 : 10) * 1000 * 1000;

// The window's puzzle file format of the grid in data/grid_crlf.txt, and its solution.
std::string GridText() {
  std::ifstream in(kFixtures + "/grid_crlf.txt", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
const std::string kGridSolution = std::string(kSeventeenGivens[0].solution) + "\n";
// The smallest solution of the empty board, which a text without items leaves.
const std::string kEmptyBoardLine = std::string(kEmptyBoardSolution) + "\n";

// The same bytes repeated to a file, written in pieces so this process stays small.
void PutRepeated(const fs::path& path, const std::string& piece, std::size_t total) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (std::size_t written = 0; written < total; written += piece.size()) out << piece;
}

// ---------------------------------------------------------------------------------------------
// What the cases put in place.

// Made for one run; its file descriptors are closed when it goes.
struct Made {
  int held = -1;
  ~Made() {
    if (held >= 0) close(held);
  }
};

using Maker = std::function<void(const fs::path& at, Made& made)>;

Maker Repeated(std::string piece, std::size_t total) {
  return [piece, total](const fs::path& at, Made&) { PutRepeated(at, piece, total); };
}

std::string CrLfs(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "\r\n";
  return text;
}

Maker SymlinkTo(std::string target) {
  return [target](const fs::path& at, Made&) { fs::create_symlink(target, at); };
}

// A FIFO whose writer never stops: this process holds it open for writing, filled with the
// grid's lines over and over, so a reader finds them at once and never an end.
void FifoWithWriter(const fs::path& at, Made& made) {
  ASSERT_EQ(mkfifo(at.c_str(), 0600), 0);
  made.held = open(at.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(made.held, 0);
  const std::string grid = GridText();
  while (write(made.held, grid.data(), grid.size()) > 0) {
  }
}

void FifoWithoutWriter(const fs::path& at, Made&) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }

void Folder(const fs::path& at, Made&) {
  fs::create_directory(at);
  std::ofstream(at / "inside.txt") << GridText();
}

// 64 GiB that take no room: a first row, then a hole to the end.
void Sparse(const fs::path& at, Made&) {
  std::ofstream(at, std::ios::binary) << "1,2,3,4,5,6,7,8,9\r\n";
  ASSERT_EQ(truncate(at.c_str(), off_t{64} << 30), 0) << "no sparse files here";
}

// ---------------------------------------------------------------------------------------------
// sudoku-solve.

// kLongItem: a pipe that brings one item of a cell, far longer than the ceiling, as
// yes 7 | tr -d '\n' would, and then ends.
enum class In { kNull, kClosed, kGridPipe, kLongItem };
constexpr std::size_t kLongItemBytes = (kCeilings ? 256 : 16) * kMiB;
enum class Out { kFile, kClosed, kFull };

struct CliRun {
  std::vector<std::string> args;  // "{}" is the path of what the case made
  In in = In::kNull;
  Out out = Out::kFile;
  int status;
  std::string err;  // a part of the message; empty: no message at all
  std::optional<std::string> out_start;  // none: nothing written
};

ChildEnd RunCli(const CliRun& run, const std::string& path, std::size_t budget) {
  std::vector<std::string> argv = {kProgram};
  for (const std::string& arg : run.args) argv.push_back(arg == "{}" ? path : arg);
  ChildOptions options;
  options.seconds = kChildSeconds;
  switch (run.in) {
    case In::kNull: break;
    case In::kClosed: options.in = ClosedInput(); break;
    case In::kGridPipe: options.in = InputText(GridText()); break;
    case In::kLongItem:
      options.in = InputFed([](int pipe_end) {
        const std::string piece(64 * 1024, '7');
        for (std::size_t sent = 0; sent < kLongItemBytes; sent += piece.size()) {
          if (write(pipe_end, piece.data(), piece.size()) < 0) break;
        }
      });
      break;
  }
  if (run.out == Out::kClosed) options.out = ClosedOutput();
  if (run.out == Out::kFull) options.out = OutputTo("/dev/full");
  // A little room for the program itself (it is small), then the budget.
  if (kCeilings) options.address_space = 16 * kMiB + budget;
  return RunProgram(argv, options);
}

// ---------------------------------------------------------------------------------------------
// The window's read command.

// A text the read must leave in a cell.
struct Written {
  int row, column;
  std::string text;
};

#if HOSTILE_INPUT_WINDOW

// The user's texts before the read, every board cell its own.
std::string UserText(int row, int column) {
  return std::string("<") + std::to_string(row) + std::to_string(column) + ">";
}

// In a forked child: LoadPuzzleFile over the user's texts against the expected ones; the
// first difference, or nothing, comes back as the child's report. Both programs get the same
// budget, on top of what the child already holds, so that it measures the cost of the read.
ChildEnd RunWindowRead(const std::vector<Written>& written, std::size_t budget) {
  return RunInChild(
      [&](std::string& difference) {
        std::vector<std::vector<std::string>> expected(10, std::vector<std::string>(10));
        GridModel grid;
        SetUpBoard(grid);
        for (int row = 1; row <= 9; ++row) {
          for (int column = 1; column <= 9; ++column) {
            grid.SetCellText(row, column, UserText(row, column));
            expected[row][column] = UserText(row, column);
          }
        }
        for (const Written& w : written) expected[w.row][w.column] = w.text;
        if (kCeilings) LimitAddressSpace(budget);
        LoadPuzzleFile(grid);
        for (int row = 1; row <= 9 && difference.empty(); ++row) {
          for (int column = 1; column <= 9 && difference.empty(); ++column) {
            const std::string text = grid.GetCellText(row, column);
            if (text != expected[row][column]) {
              difference = "row " + std::to_string(row) + " column " + std::to_string(column) +
                           " holds " + std::to_string(text.size()) + " bytes \"" +
                           text.substr(0, 20) + "\", expected \"" +
                           expected[row][column].substr(0, 20) + "\"";
            }
          }
        }
        return difference.empty() ? 0 : 1;
      },
      kChildSeconds);
}

#endif

// ---------------------------------------------------------------------------------------------

// Whether a case holds its memory within a ceiling, or only ends as it should.
enum class Memory { kAnyCase, kWhatItIsFor };

struct Case {
  std::string name;                            // the row's name in the test's name
  Maker make;                                  // none: the runs need nothing made
  std::vector<CliRun> cli;
  std::optional<std::vector<Written>> window;  // none: not a file the window could meet
  // kWhatItIsFor: an input of a size that only the ceiling shows to be read within bounds;
  // under a sanitizer, which fits under no ceiling, its row runs at a tenth and is skipped.
  Memory memory = Memory::kAnyCase;
  std::size_t budget = 16 * kMiB;              // the address space the window's read may add
  friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

// sudoku-solve keeps a bounded start of every line and item: this much room is enough for
// every case.
constexpr std::size_t kCliBudget = 16 * kMiB;

// The window's puzzle file, where the window's cases put what they made.
fs::path WindowFile() {
#if HOSTILE_INPUT_WINDOW
  return PuzzleFilePath();
#else
  return {};
#endif
}

std::vector<Written> RowOne() {
  std::vector<Written> row;
  for (int column = 1; column <= 9; ++column) row.push_back({1, column, std::to_string(column)});
  return row;
}

std::vector<Written> RowOneEmptied() {
  std::vector<Written> row;
  for (int column = 1; column <= 9; ++column) row.push_back({1, column, ""});
  return row;
}

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"FifoWhoseWriterNeverStops",
       FifoWithWriter,
       {{{"--grid", "{}"}, In::kNull, Out::kFile, 0, "", kGridSolution}},
       std::vector<Written>{}},
      {"FifoWithoutAWriter",
       FifoWithoutWriter,
       {{{"--grid", "{}"}, In::kNull, Out::kFile, 2, ": no process writes to it\n", {}},
        {{"{}"}, In::kNull, Out::kFile, 2, ": no process writes to it\n", {}}},
       std::vector<Written>{}},
      {"PipeOnStandardInput",
       {},
       {{{"--grid", "/dev/stdin"}, In::kGridPipe, Out::kFile, 0, "", kGridSolution},
        {{"--grid", "-"}, In::kGridPipe, Out::kFile, 0, "", kGridSolution},
        {{"-"}, In::kGridPipe, Out::kFile, 0, "", kGridSolution}},
       {}},
      {"DevZero",
       SymlinkTo("/dev/zero"),
       {{{"--grid", "{}"}, In::kNull, Out::kFile, 2, ": is not a regular file or a pipe\n", {}},
        {{"{}"}, In::kNull, Out::kFile, 2, ": is not a regular file or a pipe\n", {}}},
       std::vector<Written>{}},
      {"DevUrandom",
       SymlinkTo("/dev/urandom"),
       {{{"--grid", "{}"}, In::kNull, Out::kFile, 2, ": is not a regular file or a pipe\n", {}}},
       std::vector<Written>{}},
      // A regular file whose read fails.
      {"ProcSelfMem",
       SymlinkTo("/proc/self/mem"),
       {{{"--grid", "{}"}, In::kNull, Out::kFile, 2, ": Input/output error\n", {}},
        {{"{}"}, In::kNull, Out::kFile, 2, ": Input/output error\n", {}}},
       std::vector<Written>{}},
      {"Directory",
       Folder,
       {{{"--grid", "{}"}, In::kNull, Out::kFile, 2, ": is a directory\n", {}},
        {{"{}"}, In::kNull, Out::kFile, 2, ": is a directory\n", {}}},
       std::vector<Written>{}},
      {"SparseFileOf64GiBAfterItsFirstRow",
       Sparse,
       {{{"--grid", "{}"}, In::kNull, Out::kFile, 0, "", "123456789"},
        // The long line makes the file no grid, so its first line is no puzzle either.
        {{"{}"}, In::kNull, Out::kFile, 2, ":2: expected 81 characters, got a line of more", {}}},
       // No ceiling needed: reading past the ninth line takes the test's time, and keeping
       // the line, more memory than any sanitizer gives.
       RowOne()},
      {"HundredMegabytesOfCommas",
       Repeated(std::string(1000, ','), kHundredMegabytes),
       {{{"--grid", "{}"}, In::kNull, Out::kFile, 0, "", kEmptyBoardLine},
        {{"{}"}, In::kNull, Out::kFile, 2, ":1: expected 81 characters, got a line of more", {}}},
       RowOneEmptied(),
       Memory::kWhatItIsFor},
      {"HundredMegabytesOfCrLf",
       Repeated(CrLfs(250), kHundredMegabytes),
       {{{"--grid", "{}"}, In::kNull, Out::kFile, 0, "", kEmptyBoardLine},
        {{"{}"}, In::kNull, Out::kFile, 0, "", ""}},
       std::vector<Written>{},
       Memory::kWhatItIsFor},
      // One item may be long: a cell takes any text, and in the window it alone may cost its
      // size a few times. sudoku-solve keeps only its start, which gives the same number.
      {"HundredMegabyteLine",
       Repeated(std::string(1000, '7'), kHundredMegabytes),
       {{{"--grid", "{}"}, In::kNull, Out::kFile, 1, "", "no solution\n"},
        {{"{}"}, In::kNull, Out::kFile, 2, ":1: expected 81 characters, got a line of more", {}}},
       std::vector<Written>{{1, 1, std::string(kHundredMegabytes, '7')}},
       Memory::kWhatItIsFor,
       400 * kMiB},
      // sudoku-solve reads an item only for the number it begins with: its memory stays flat.
      {"EndlessItemOnAPipe",
       {},
       {{{"--grid", "-"}, In::kLongItem, Out::kFile, 1, "", "no solution\n"}},
       {},
       Memory::kWhatItIsFor},
      {"ClosedStandardInput",
       {},
       {{{"--grid", "-"}, In::kClosed, Out::kFile, 2, "<stdin>: Bad file descriptor\n", {}},
        {{}, In::kClosed, Out::kFile, 2, "<stdin>: Bad file descriptor\n", {}}},
       {}},
      {"ClosedStandardOutput",
       {},
       {{{kFixtures + "/two_puzzles.txt"}, In::kNull, Out::kClosed, 4,
         "cannot write the results: Bad file descriptor\n", {}},
        {{"--help"}, In::kNull, Out::kClosed, 4, "Bad file descriptor\n", {}}},
       {}},
      {"FullDisk",
       {},
       {{{kFixtures + "/two_puzzles.txt"}, In::kNull, Out::kFull, 4,
         "cannot write the results: No space left on device\n", {}},
        {{"--help"}, In::kNull, Out::kFull, 4, "No space left on device\n", {}},
        {{"--version"}, In::kNull, Out::kFull, 4, "No space left on device\n", {}}},
       {}},
  };
  return cases;
}

class HostileInput : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    scratch_ = fs::path(testing::TempDir()) / ("sudoku_hostile_" + std::to_string(getpid()));
    fs::remove_all(scratch_);
    fs::create_directories(scratch_);
    if (!WindowFile().empty()) fs::remove_all(WindowFile());
  }
  void TearDown() override {
    fs::remove_all(scratch_);
    if (!WindowFile().empty()) fs::remove_all(WindowFile());
  }
  fs::path scratch_;
};

std::string Described(const ChildEnd& ended) {
  return "status " + std::to_string(ended.status) + ", signal " + std::to_string(ended.signal) +
         ", standard error: " + ended.err.substr(0, 300);
}

TEST_P(HostileInput, EndsWithAClearMessageAndTheRightStatusWithinItsCeiling) {
  const Case& c = GetParam();
  // What was made is met by its own name and through a symlink to it.
  for (const bool through_symlink : {false, true}) {
    if (!c.make && through_symlink) break;
    SCOPED_TRACE(through_symlink ? "through a symlink" : "by its own name");
    const fs::path thing = scratch_ / "thing";
    const fs::path link = scratch_ / "link";
    for (const CliRun& run : c.cli) {
      SCOPED_TRACE("sudoku-solve " + (run.args.empty() ? "" : run.args[0]) +
                   (run.args.size() > 1 ? " " + run.args[1] : ""));
      Made made;
      if (c.make) {
        c.make(thing, made);
        if (through_symlink) fs::create_symlink(thing, link);
      }
      const ChildEnd ended = RunCli(run, (through_symlink ? link : thing).string(), kCliBudget);
      EXPECT_EQ(ended.status, run.status) << Described(ended);
      if (run.err.empty()) {
        EXPECT_EQ(ended.err, "");
      } else {
        EXPECT_NE(ended.err.find(run.err), std::string::npos) << ended.err;
        EXPECT_EQ(ended.err.rfind("sudoku-solve: ", 0), 0u) << ended.err;
      }
      if (!run.out_start) {
        EXPECT_EQ(ended.out, "");
      } else {
        EXPECT_EQ(ended.out.substr(0, run.out_start->size()), *run.out_start) << ended.out;
      }
      fs::remove_all(thing);
      fs::remove_all(link);
    }
#if HOSTILE_INPUT_WINDOW
    if (c.window) {
      SCOPED_TRACE("the window's read command");
      Made made;
      c.make(through_symlink ? thing : fs::path(PuzzleFilePath()), made);
      if (through_symlink) fs::create_symlink(thing, PuzzleFilePath());
      const ChildEnd ended = RunWindowRead(*c.window, c.budget);
      EXPECT_EQ(ended.status, 0) << Described(ended) << ended.out;
      fs::remove_all(thing);
      fs::remove_all(PuzzleFilePath());
    }
#endif
  }
  if (!kCeilings && c.memory == Memory::kWhatItIsFor) {
    GTEST_SKIP() << "ran at a tenth of its size without the address-space ceiling, which a "
                    "sanitizer's shadow memory does not fit: what the row is for is unchecked";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileInput, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& row) {
                           return row.param.name;
                         });

}  // namespace
}  // namespace shudu
