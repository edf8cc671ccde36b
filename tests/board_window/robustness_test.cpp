// No data lost, whatever comes in: a puzzle file that is a folder, unreadable, huge, invalid
// UTF-8 or zero bytes changes only the cells its items address and is never written; the
// calculate command on any texts the user typed either keeps them all or shows a whole solution.
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board_window/board_view.h"
#include "board_window/main_window.h"
#include "board_window/puzzle_file.h"
#include "platform/files.h"
#include "tests/board_window/fake_window.h"
#include "tests/board_window/grid_texts.h"
#include "tests/board_window/solver_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

const fs::path& PuzzlePath() {
  static const fs::path path{ProgramDirectory() + "/数独.txt"};
  return path;
}

// ---------------------------------------------------------------------------------------------
// The grid before and after a read command.

struct Written {
  int row, column;
  std::string text;
};

// The grid as the user left it: a text of its own in every board cell and looks that the
// board's styling does not give, so that both a lost text and a missed restyle show.
GridModel UserGrid() {
  GridModel grid;
  SetUpBoard(grid);
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      grid.SetCellText(row, column,
                       std::string("<") + std::to_string(row) + std::to_string(column) + ">");
    }
  }
  grid.SetRangeBackColour(1, 1, 9, 9, Rgb{255, 0, 0});
  grid.SetRangeFontHeight(0, 0, 9, 9, 10);
  return grid;
}

// The user's grid with the written cells changed, restyled.
GridModel ExpectedGrid(const std::vector<Written>& written) {
  GridModel grid = UserGrid();
  for (const Written& w : written) grid.SetCellText(w.row, w.column, w.text);
  StyleBoard(grid);
  return grid;
}

// A text for a failure message: short, every byte outside printable ASCII as \xNN.
std::string Shown(const std::string& text) {
  constexpr std::size_t kShown = 24;
  std::string out = "\"";
  for (const unsigned char c : text.substr(0, kShown)) {
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      std::array<char, 5> hex{};
      std::snprintf(hex.data(), hex.size(), "\\x%02X", c);
      out += hex.data();
    }
  }
  out += "\"";
  if (text.size() > kShown) out += " (" + std::to_string(text.size()) + " bytes)";
  return out;
}

// The first cell in which the two grids differ, described; empty when they are the same.
std::string FirstDifference(const GridModel& got, const GridModel& expected) {
  if (got.Rows() != expected.Rows()) {
    return std::to_string(got.Rows()) + " rows, expected " + std::to_string(expected.Rows());
  }
  for (int row = 0; row < got.Rows(); ++row) {
    for (int column = 0; column < got.Columns(); ++column) {
      const GridCellLook& g = got.Look(row, column);
      const GridCellLook& e = expected.Look(row, column);
      const std::string where = "row " + std::to_string(row) + " column " + std::to_string(column);
      if (g.text != e.text) return where + ": " + Shown(g.text) + ", expected " + Shown(e.text);
      if (!(g == e)) return where + ": not styled as the board is";
    }
  }
  return {};
}

// ---------------------------------------------------------------------------------------------
// Child processes: a hang or a crash fails one case, not the whole program, and a root parent
// can hand its child an ordinary user's rights.

struct Verdict {
  enum End { kPassed, kFailed, kSkipped, kCrashed, kHung } end = kPassed;
  std::string message;
};

constexpr int kSkippedStatus = 77;
constexpr unsigned kChildSeconds = 60;

Verdict Failed(std::string message) { return {Verdict::kFailed, std::move(message)}; }
Verdict Skipped(std::string message) { return {Verdict::kSkipped, std::move(message)}; }

// Runs check in a forked child and gives its verdict, or how the child ended without one.
Verdict InChild(const std::function<Verdict()>& check) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return Failed("no pipe");
  std::fflush(nullptr);  // what the parent has buffered must not be written twice
  const pid_t pid = fork();
  if (pid < 0) return Failed("no child process");
  if (pid == 0) {
    close(pipe_ends[0]);
    alarm(kChildSeconds);
    const Verdict verdict = check();
    for (std::size_t sent = 0; sent < verdict.message.size();) {
      const ssize_t count =
          write(pipe_ends[1], verdict.message.data() + sent, verdict.message.size() - sent);
      if (count <= 0) break;
      sent += static_cast<std::size_t>(count);
    }
    _exit(verdict.end == Verdict::kPassed    ? 0
          : verdict.end == Verdict::kSkipped ? kSkippedStatus
                                             : 1);
  }
  close(pipe_ends[1]);
  std::string message;
  std::array<char, 4096> buffer{};
  for (;;) {
    const ssize_t count = read(pipe_ends[0], buffer.data(), buffer.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    message.append(buffer.data(), static_cast<std::size_t>(count));
  }
  close(pipe_ends[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status)) {
    if (WTERMSIG(status) == SIGALRM) {
      return {Verdict::kHung, "did not finish within " + std::to_string(kChildSeconds) + " s"};
    }
    return {Verdict::kCrashed, "ended by signal " + std::to_string(WTERMSIG(status))};
  }
  switch (WEXITSTATUS(status)) {
    case 0: return {};
    case kSkippedStatus: return Skipped(message);
    case 1: return Failed(message);
    default: return {Verdict::kCrashed, "exit status " + std::to_string(WEXITSTATUS(status))};
  }
}

// In the child: the command on the user's grid, against the grid expected afterwards.
Verdict ReadCommandGives(bool through_button, const std::vector<Written>& written) {
  FakeWindow window;
  window.grid = UserGrid();
  if (through_button) {
    OnReadClicked(window);
  } else {
    LoadPuzzleFile(window.grid);
  }
  const std::string difference = FirstDifference(window.grid, ExpectedGrid(written));
  if (!difference.empty()) return Failed(difference);
  if (!window.notices.empty()) return Failed("a notice: " + window.notices.front());
  return {};
}

// ---------------------------------------------------------------------------------------------
// The puzzle file's path before and after: what lies there, its rights, its time and content.

struct Snapshot {
  fs::file_type type = fs::file_type::none;
  fs::perms perms = fs::perms::none;
  fs::file_time_type::rep written = 0;
  std::string content;  // a file's bytes, a folder's entry names
};

Snapshot Take(const fs::path& path) {
  const fs::file_status status = fs::symlink_status(path);
  Snapshot snapshot{status.type(), status.permissions(),
                    fs::last_write_time(path).time_since_epoch().count(), {}};
  if (status.type() == fs::file_type::regular) {
    snapshot.content.resize(fs::file_size(path));
    std::ifstream(path, std::ios::binary)
        .read(snapshot.content.data(), static_cast<std::streamsize>(snapshot.content.size()));
  } else if (status.type() == fs::file_type::directory) {
    for (const fs::directory_entry& entry : fs::directory_iterator(path)) {
      snapshot.content += entry.path().filename().string() + "\n";
    }
  }
  return snapshot;
}

void ExpectUnchanged(const Snapshot& before, const fs::path& path) {
  const Snapshot after = Take(path);
  EXPECT_EQ(after.type, before.type);
  EXPECT_EQ(after.perms, before.perms);
  EXPECT_EQ(after.written, before.written) << "the modification time changed";
  EXPECT_EQ(after.content.size(), before.content.size());
  EXPECT_TRUE(after.content == before.content) << "the content changed";
}

// An old modification time, so that any write would move it.
void Age(const fs::path& path) {
  fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

void PutBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class BadPuzzleFile : public ::testing::Test {
 protected:
  void SetUp() override { fs::remove_all(PuzzlePath()); }
  void TearDown() override {
    if (fs::exists(fs::symlink_status(PuzzlePath()))) {
      fs::permissions(PuzzlePath(), fs::perms::owner_all, fs::perm_options::add);
    }
    fs::remove_all(PuzzlePath());
  }
};

constexpr std::size_t kTenMegabytes = 10 * 1024 * 1024;

// Nine lines of nine items, each a byte sequence that is no UTF-8 (a byte that never occurs in
// it, an overlong form, a surrogate, a cut-off character, stray continuation bytes) followed by
// the cell's own number, so that an item in the wrong cell shows.
std::string InvalidUtf8Item(int row, int column) {
  static const std::array<std::string, 5> kInvalid = {"\xFF", "\xC0\xAF", "\xED\xA0\x80",
                                                      "\xE2\x82", "\x80\xBF"};
  return kInvalid[(row + column) % kInvalid.size()] + std::to_string(row * 10 + column);
}

std::string InvalidUtf8Puzzle() {
  std::string text;
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      text += InvalidUtf8Item(row, column);
      if (column < 9) text += ',';
    }
    text += "\r\n";
  }
  return text;
}

std::vector<Written> InvalidUtf8Cells() {
  std::vector<Written> cells;
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      cells.push_back({row, column, InvalidUtf8Item(row, column)});
    }
  }
  return cells;
}

const std::vector<Written> kRowOneDigits = {{1, 1, "1"}, {1, 2, "2"}, {1, 3, "3"},
                                            {1, 4, "4"}, {1, 5, "5"}, {1, 6, "6"},
                                            {1, 7, "7"}, {1, 8, "8"}, {1, 9, "9"}};

TEST_F(BadPuzzleFile, ChangesOnlyTheCellsItsItemsAddressAndIsNeverWritten) {
  struct Case {
    std::string name;
    std::function<void(const fs::path&)> make;  // puts something at the puzzle file's path
    std::vector<Written> written;               // every other cell keeps the user's text
  };
  const auto file = [](std::string bytes) {
    return [bytes = std::move(bytes)](const fs::path& path) { PutBytes(path, bytes); };
  };

  std::string many_items = "1,2,3,4,5,6,7,8,9";
  while (many_items.size() < kTenMegabytes) many_items += ",5";
  std::vector<Written> huge_item = kRowOneDigits;
  huge_item.back().text = std::string(kTenMegabytes, 'x');

  const std::vector<Case> cases = {
      {"a folder",
       [](const fs::path& path) {
         fs::create_directory(path);
         PutBytes(path / "inside.txt", "1,2,3\r\n");
       },
       {}},
      {"a FIFO, which would block a reader",
       [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); },
       {}},
      {"0 bytes", file(""), {}},
      {"10 MB of items on one line", file(many_items), kRowOneDigits},
      {"10 MB in the ninth item",
       file("1,2,3,4,5,6,7,8," + huge_item.back().text + "\r\n"), huge_item},
      {"invalid UTF-8 in every item", file(InvalidUtf8Puzzle()), InvalidUtf8Cells()},
      // Bytes that begin no character count one by one: they never hide a separator.
      {"a stray byte before a comma", file("\xFF,5,6"), {{1, 1, "\xFF"}, {1, 2, "5"}, {1, 3, "6"}}},
      {"a cut-off character before a line end",
       file("7,\xC3\r\n8\r\n9"), {{1, 1, "7"}, {1, 2, "\xC3"}, {2, 1, "8"}, {3, 1, "9"}}},
      {"a lead byte as the last byte", file("5,\xE4"), {{1, 1, "5"}, {1, 2, "\xE4"}}},
      {"64 KB of zero bytes", file(std::string(64 * 1024, '\0')), {}},
      {"a zero byte before a whole puzzle", file("\0" "1,2,3,4,5,6,7,8,9\r\n"s), {}},
  };

  for (const Case& c : cases) {
    for (const bool through_button : {false, true}) {
      SCOPED_TRACE(c.name + (through_button ? ", through 按钮2" : ", LoadPuzzleFile"));
      fs::remove_all(PuzzlePath());
      c.make(PuzzlePath());
      Age(PuzzlePath());
      const Snapshot before = Take(PuzzlePath());

      const Verdict verdict = InChild([&] { return ReadCommandGives(through_button, c.written); });

      EXPECT_EQ(verdict.end, Verdict::kPassed) << verdict.message;
      ExpectUnchanged(before, PuzzlePath());
    }
  }
}

// Root reads a file whatever its mode, so as root the child first becomes an ordinary user.
Verdict WithoutTheRightToRead(const fs::path& path) {
  if (geteuid() == 0) {
    constexpr uid_t kNobody = 65534;
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) {
      return Skipped("running as root, and the test cannot take an ordinary user's rights");
    }
  }
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return Skipped("this user cannot reach the test's folder");
  if (ProgramDirectory() + "/数独.txt" != path.string()) {
    return Skipped("this user cannot find the program's folder");
  }
  if (access(path.c_str(), R_OK) == 0) {
    return Skipped("the file is still readable: the user's rights override its mode");
  }
  return {};
}

TEST_F(BadPuzzleFile, ThatCannotBeReadChangesNothing) {
  PutBytes(PuzzlePath(), "1,2,3,4,5,6,7,8,9\r\n");
  fs::permissions(PuzzlePath(), fs::perms::none);
  Age(PuzzlePath());
  const Snapshot before = Take(PuzzlePath());

  for (const bool through_button : {false, true}) {
    SCOPED_TRACE(through_button ? "through 按钮2" : "LoadPuzzleFile");
    const Verdict verdict = InChild([&] {
      const Verdict rights = WithoutTheRightToRead(PuzzlePath());
      return rights.end == Verdict::kPassed ? ReadCommandGives(through_button, {}) : rights;
    });
    if (verdict.end == Verdict::kSkipped) GTEST_SKIP() << verdict.message;
    EXPECT_EQ(verdict.end, Verdict::kPassed) << verdict.message;
    ExpectUnchanged(before, PuzzlePath());
  }
}

// ---------------------------------------------------------------------------------------------
// The calculate command on what the user typed.

// A text the user typed, and the digit a solution must show there (0: none may be expected).
struct Typed {
  int row, column;
  std::string text;
  int kept;
};

// The digit a board cell shows, 0 when its text is anything but exactly one digit 1 to 9.
int ShownDigit(const GridModel& grid, int row, int column) {
  const std::string text = grid.GetCellText(row, column);
  return text.size() == 1 && text[0] >= '1' && text[0] <= '9' ? text[0] - '0' : 0;
}

// Why the board cells are no solution of the rules, or empty when they are one: each row,
// column and box holds every digit 1 to 9 once.
std::string WhyNoSolution(const GridModel& grid) {
  std::array<int, 9> rows{}, columns{}, boxes{};
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      const int digit = ShownDigit(grid, row, column);
      const std::string where = "row " + std::to_string(row) + " column " + std::to_string(column);
      if (digit == 0) return where + " shows " + Shown(grid.GetCellText(row, column));
      const int bit = 1 << digit;
      const int box = (row - 1) / 3 * 3 + (column - 1) / 3;
      if ((rows[row - 1] | columns[column - 1] | boxes[box]) & bit) {
        return where + ": a second " + std::to_string(digit) + " in its row, column or box";
      }
      rows[row - 1] |= bit;
      columns[column - 1] |= bit;
      boxes[box] |= bit;
    }
  }
  return {};
}

// A grid's header cells, row 0 and column 0.
std::vector<std::string> HeaderTexts(const GridModel& grid) {
  std::vector<std::string> texts;
  for (int i = 0; i <= 9; ++i) {
    texts.push_back(grid.GetCellText(0, i));
    texts.push_back(grid.GetCellText(i, 0));
  }
  return texts;
}

const std::string kPuzzle =
    "53..7...."
    "6..195..."
    ".98....6."
    "8...6...3"
    "4..8.3..1"
    "7...2...6"
    ".6....28."
    "...419..5"
    "....8..79";
const std::string kSolution =
    "534678912"
    "672195348"
    "198342567"
    "859761423"
    "426853791"
    "713924856"
    "961537284"
    "287419635"
    "345286179";

// One calculation on a grid typed by the user: either the notice "无解" (maybe with its reason)
// and every text as it
// was, or a solution of the rules that shows each given's digit (with at most the notice that
// there are others). Gives whether it solved.
bool ExpectTextsKeptOrWholeSolution(FakeWindow& window, const std::vector<int>& kept) {
  const std::vector<std::string> before = AllTexts(window.grid);
  const std::vector<std::string> headers = HeaderTexts(window.grid);
  const std::size_t notices = window.notices.size();

  WithSolver::CalculateCommand(window);

  EXPECT_EQ(HeaderTexts(window.grid), headers);
  EXPECT_LE(window.notices.size(), notices + 1);
  if (window.notices.size() > notices && window.notices.back() != "多解") {
    EXPECT_TRUE(window.notices.back().starts_with("无解")) << window.notices.back();
    EXPECT_EQ(AllTexts(window.grid), before) << "a failed calculation changed a text";
    return false;
  }
  const std::string why = WhyNoSolution(window.grid);
  EXPECT_EQ(why, "") << "no notice, and the board shows " << BoardText(window.grid);
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      const int digit = kept[(row - 1) * 9 + (column - 1)];
      if (digit == 0) continue;
      EXPECT_EQ(ShownDigit(window.grid, row, column), digit)
          << "the given at row " << row << " column " << column << " was lost";
    }
  }
  return why.empty();
}

// The digits each cell must keep: the board's own, and those of the typed texts.
std::vector<int> KeptDigits(const std::string& digits, const std::vector<Typed>& typed) {
  std::vector<int> kept(81, 0);
  for (std::size_t i = 0; i < 81; ++i) {
    if (digits[i] >= '1' && digits[i] <= '9') kept[i] = digits[i] - '0';
  }
  for (const Typed& t : typed) kept[(t.row - 1) * 9 + (t.column - 1)] = t.kept;
  return kept;
}

using CalculateOnTypedTexts = WithSolver;

TEST_F(CalculateOnTypedTexts, KeepsEveryTextOrShowsAWholeSolutionThatKeepsTheGivens) {
  const std::string empty(81, '.');
  struct Case {
    std::string name;
    std::string digits;  // 81 board cells row by row, '.' for a cell left empty
    std::vector<Typed> typed;
    bool solvable;
    // The board propagation leaves is open and without an empty cell: only a guess fails.
    bool fails_only_after_guessing = false;
  };
  const std::vector<Case> cases = {
      {"a valid puzzle", kPuzzle, {}, true},
      {"the solved board itself", kSolution, {}, true},
      {"an empty grid", empty, {}, true},
      {"one row given, many solutions", "123456789" + std::string(72, '.'), {}, true},
      {"a puzzle that takes many guesses",
       "1....7.9..3..2...8..96..5....53..9...1..8...26....4...3......1..4......7..7...3..", {},
       true},
      {"texts that read as digits",
       empty,
       {{1, 1, "1,2,3", 1}, {5, 5, " 5", 5}, {9, 9, "\xEF\xBC\x95", 5}, {3, 7, "+7", 7}},
       true},
      {"a repeated digit in a row", empty, {{1, 1, "5", 0}, {1, 9, "5", 0}}, false},
      {"a repeated digit in a row, one of them spaced, beside a list",
       empty, {{1, 1, "5", 0}, {1, 6, " 5", 0}, {7, 3, "1,2,3", 0}}, false},
      {"a repeated digit in a box of a puzzle", kPuzzle, {{2, 2, " 9", 0}}, false},
      {"a solved board with two digits swapped",
       "354678912" + kSolution.substr(9), {}, false},
      // Row 1 has no place left for 9: columns 4 to 9 are taken and the 9 below in box 1 bars
      // columns 1 to 3. No cell loses its last candidate until a value is tried.
      {"unsolvable only after guessing", "...345678" "9" + std::string(71, '.'), {}, false, true},
      {"\"x\" in an empty grid", empty, {{4, 4, "x", 0}}, false},
      {"\"x\" beside a given", empty, {{4, 4, "x", 0}, {2, 9, "8", 0}}, false},
      {"\"0\" in an empty grid", empty, {{4, 4, "0", 0}}, false},
      {"\"12\" in an empty grid", empty, {{4, 4, "12", 0}}, false},
      {"\"-5\" in an empty grid", empty, {{4, 4, "-5", 0}}, false},
      {"\"x\" in a puzzle", kPuzzle, {{1, 3, "x", 0}}, false},
      {"\"12\" in a puzzle", kPuzzle, {{1, 3, "12", 0}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeWindow window;
    SetUpBoard(window.grid);
    FillBoard(window.grid, c.digits);
    for (const Typed& t : c.typed) window.grid.SetCellText(t.row, t.column, t.text);

    const bool solved = ExpectTextsKeptOrWholeSolution(window, KeptDigits(c.digits, c.typed));

    EXPECT_EQ(solved, c.solvable) << (solved ? "solved" : "not solved");
    if (c.fails_only_after_guessing) {
      EXPECT_FALSE(Solver().HasEmptyCell());
      EXPECT_FALSE(Solver().IsSolved());
      EXPECT_FALSE(Solver().HasConflict());
    }
  }
}

// What the solver keeps after a failure never reaches the next calculation: only texts do.
TEST_F(CalculateOnTypedTexts, EachCommandStartsFromTheTextsAlone) {
  FakeWindow window;
  SetUpBoard(window.grid);
  FillBoard(window.grid, kPuzzle);
  window.grid.SetCellText(1, 3, "5");  // a second 5 in row 1
  const std::vector<int> kept = KeptDigits(kPuzzle, {});

  EXPECT_FALSE(ExpectTextsKeptOrWholeSolution(window, kept));
  EXPECT_FALSE(ExpectTextsKeptOrWholeSolution(window, kept));
  window.grid.SetCellText(1, 3, "");
  EXPECT_TRUE(ExpectTextsKeptOrWholeSolution(window, kept));
  EXPECT_EQ(BoardText(window.grid), BoardText([] {
              GridModel solved;
              FillBoard(solved, kSolution);
              return solved;
            }()));
  // The shown solution, calculated again, stays as it is.
  const std::vector<std::string> shown = AllTexts(window.grid);
  EXPECT_TRUE(ExpectTextsKeptOrWholeSolution(window, kept));
  EXPECT_EQ(AllTexts(window.grid), shown);
  EXPECT_EQ(window.notices,
            (std::vector<std::string>{"无解：第1行有两个5", "无解：第1行有两个5"}));
}

}  // namespace
