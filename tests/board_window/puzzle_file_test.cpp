// The puzzle file beside the program, through the read command (按钮2) and LoadPuzzleFile:
// whatever lies at its path (a puzzle, a short or empty file, a folder, a FIFO, huge items,
// bytes that are no UTF-8, zero bytes, a file this user may not read) writes only the cells
// its items address, restyles the board, shows no notice, and is never written. How a text is
// cut into items is the reader's own test (tests/puzzle_formats/puzzle_file_test.cpp). Each
// case runs in a forked child, so that a hang or a crash fails one case, and a root parent can
// hand its child an ordinary user's rights.
#include "board_window/puzzle_file.h"

#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "board_window/board_view.h"
#include "board_window/main_window.h"
#include "platform/files.h"
#include "tests/board_window/board_looks.h"
#include "tests/board_window/fake_window.h"
#include "tests/support/child_process.h"
#include "tests/support/shared_boards.h"

namespace shudu {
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

// What each board cell holds before the read; a cell the file does not reach keeps it.
std::string UserText(int row, int column) {
  return std::string("<") + std::to_string(row) + std::to_string(column) + ">";
}

// The grid as the user left it: a text of its own in every board cell and looks that the
// board's styling does not give, so that both a lost text and a missed restyle show.
GridModel UserGrid() {
  GridModel grid;
  SetUpBoard(grid);
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      grid.SetCellText(row, column, UserText(row, column));
    }
  }
  grid.SetRangeBackColour(1, 1, 9, 9, Rgb{255, 0, 0});
  grid.SetRangeFontHeight(0, 0, 9, 9, 10);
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

// The first cell whose text differs from the user's texts with the written cells changed and
// the header column "1" to "9", described; empty when there is none.
std::string FirstDifference(const GridModel& got, const std::vector<Written>& written) {
  if (got.Rows() != 10) return std::to_string(got.Rows()) + " rows, expected 10";
  std::vector<std::vector<std::string>> expected(10, std::vector<std::string>(10));
  for (int row = 1; row <= 9; ++row) {
    expected[row][0] = std::to_string(row);
    for (int column = 1; column <= 9; ++column) expected[row][column] = UserText(row, column);
  }
  for (const Written& w : written) expected[w.row][w.column] = w.text;
  for (int row = 0; row <= 9; ++row) {
    for (int column = 0; column <= 9; ++column) {
      const std::string text = got.GetCellText(row, column);
      if (text != expected[row][column]) {
        return "row " + std::to_string(row) + " column " + std::to_string(column) + ": " +
               Shown(text) + ", expected " + Shown(expected[row][column]);
      }
    }
  }
  return {};
}

// ---------------------------------------------------------------------------------------------
// Each case in a child process.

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
  const ChildEnd end = RunInChild(
      [&](std::string& report) {
        const Verdict verdict = check();
        report = verdict.message;
        return verdict.end == Verdict::kPassed    ? 0
               : verdict.end == Verdict::kSkipped ? kSkippedStatus
                                                  : 1;
      },
      kChildSeconds);
  if (!end.started) return Failed("no child process");
  if (end.signal == SIGALRM) {
    return {Verdict::kHung, "did not finish within " + std::to_string(kChildSeconds) + " s"};
  }
  if (end.signal != 0) return {Verdict::kCrashed, "ended by signal " + std::to_string(end.signal)};
  switch (end.status) {
    case 0: return {};
    case kSkippedStatus: return Skipped(end.out);
    case 1: return Failed(end.out);
    default: return {Verdict::kCrashed, "exit status " + std::to_string(end.status)};
  }
}

// In the child: the command on the user's grid, against the texts expected afterwards and the
// styled board's looks.
Verdict ReadCommandGives(bool through_button, const std::vector<Written>& written) {
  FakeWindow window;
  window.grid = UserGrid();
  if (through_button) {
    OnReadClicked(window);
  } else {
    LoadPuzzleFile(window.grid);
  }
  const std::string difference = FirstDifference(window.grid, written);
  if (!difference.empty()) return Failed(difference);
  ::testing::TestPartResultArray looks;
  {
    const ::testing::ScopedFakeTestPartResultReporter reporter(&looks);
    ExpectStyledBoard(window.grid);
  }
  if (looks.size() > 0) {
    return Failed(std::string("not styled as the board is: ") +
                  looks.GetTestPartResult(0).message());
  }
  if (!window.notices.empty()) return Failed("a notice: " + window.notices.front());
  return {};
}

// ---------------------------------------------------------------------------------------------
// The puzzle file's path before and after: what lies there, its rights, its time and content.

struct Snapshot {
  fs::file_type type = fs::file_type::not_found;
  fs::perms perms = fs::perms::none;
  fs::file_time_type::rep written = 0;
  std::string content;  // a file's bytes, a folder's entry names
};

Snapshot Take(const fs::path& path) {
  const fs::file_status status = fs::symlink_status(path);
  if (status.type() == fs::file_type::not_found) return {};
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
  if (!fs::exists(fs::symlink_status(path))) return;
  fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

void PutBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class PuzzleFileRead : public ::testing::Test {
 protected:
  void SetUp() override { fs::remove_all(PuzzlePath()); }
  void TearDown() override {
    if (fs::exists(fs::symlink_status(PuzzlePath()))) {
      fs::permissions(PuzzlePath(), fs::perms::owner_all, fs::perm_options::add);
    }
    fs::remove_all(PuzzlePath());
  }
};

// ---------------------------------------------------------------------------------------------
// The files.

// The classic puzzle in the file's form, its lines ended by line_end, the last one too or not.
std::string ClassicFile(const std::string& line_end, bool final_line_end) {
  const std::vector<std::string> rows = CommaRows(kClassic.puzzle);
  std::string text;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    text += rows[i];
    if (i + 1 < rows.size() || final_line_end) text += line_end;
  }
  return text;
}

// Every board cell as the classic puzzle fills it: "0" as the empty text.
std::vector<Written> ClassicCells() {
  std::vector<Written> cells;
  for (int at = 0; at < 81; ++at) {
    const char given = kClassic.puzzle[static_cast<std::size_t>(at)];
    cells.push_back({at / 9 + 1, at % 9 + 1, given == '.' ? "" : std::string(1, given)});
  }
  return cells;
}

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

TEST_F(PuzzleFileRead, ChangesOnlyTheCellsItsItemsAddressRestylesAndNeverWritesTheFile) {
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
      {"CR LF with a final one", file(ClassicFile("\r\n", true)), ClassicCells()},
      {"CR LF without a final one", file(ClassicFile("\r\n", false)), ClassicCells()},
      {"short lines and a short file", file("1,2\r\n3"), {{1, 1, "1"}, {1, 2, "2"}, {2, 1, "3"}}},
      {"an empty line keeps its row", file("1\r\n\r\n3"), {{1, 1, "1"}, {3, 1, "3"}}},
      {"an empty item empties, a final comma adds none",
       file("5,,3\r\n5,3,"),
       {{1, 1, "5"}, {1, 2, ""}, {1, 3, "3"}, {2, 1, "5"}, {2, 2, "3"}}},
      {"a zero byte ends the text", file("1,2\0,3\r\n4"s), {{1, 1, "1"}, {1, 2, "2"}}},
      {"an empty file", file(""), {}},
      {"no file", [](const fs::path&) {}, {}},
      {"a folder",
       [](const fs::path& path) {
         fs::create_directory(path);
         PutBytes(path / "inside.txt", "1,2,3\r\n");
       },
       {}},
      {"a FIFO, which would block a reader",
       [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); },
       {}},
      {"10 MB of items on one line", file(many_items), kRowOneDigits},
      {"10 MB in the ninth item",
       file("1,2,3,4,5,6,7,8," + huge_item.back().text + "\r\n"), huge_item},
      {"invalid UTF-8 in every item", file(InvalidUtf8Puzzle()), InvalidUtf8Cells()},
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

TEST_F(PuzzleFileRead, ThatCannotBeReadChangesNothing) {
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

}  // namespace
}  // namespace shudu
