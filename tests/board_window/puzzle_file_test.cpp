// The puzzle file beside the program: what each kind of content writes into the grid, that
// the board is restyled in every case, and that the file itself is never written.
#include "board_window/puzzle_file.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board_window/board_view.h"
#include "board_window/main_window.h"
#include "platform/files.h"
#include "tests/board_window/board_looks.h"
#include "tests/board_window/fake_window.h"

namespace {

using namespace std::string_literals;

// A well-formed puzzle, one text per line, items at even positions.
const std::vector<std::string> kLines = {
    "5,3,0,0,7,0,0,0,0", "6,0,0,1,9,5,0,0,0", "0,9,8,0,0,0,0,6,0",
    "8,0,0,0,6,0,0,0,3", "4,0,0,8,0,3,0,0,1", "7,0,0,0,2,0,0,0,6",
    "0,6,0,0,0,0,2,8,0", "0,0,0,4,1,9,0,0,5", "0,0,0,0,8,0,0,7,9"};

std::string JoinedLines(const std::string& line_end, bool final_line_end) {
  std::string text;
  for (std::size_t i = 0; i < kLines.size(); ++i) {
    text += kLines[i];
    if (i + 1 < kLines.size() || final_line_end) text += line_end;
  }
  return text;
}

struct Written {
  int row, column;
  std::string text;
};

// Every board cell as the well-formed puzzle fills it: "0" as the empty text.
std::vector<Written> WholePuzzle() {
  std::vector<Written> cells;
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      const char item = kLines[row - 1][2 * (column - 1)];
      cells.push_back({row, column, item == '0' ? "" : std::string(1, item)});
    }
  }
  return cells;
}

// What each board cell holds before loading; a cell the file does not reach keeps it.
std::string Preset(int row, int column) {
  return std::string("<") + std::to_string(row) + std::to_string(column) + ">";
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The puzzle file lives beside the test program for the length of one test.
class PuzzleFileFixture : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::remove(path_); }
  void TearDown() override { std::filesystem::remove(path_); }

  // An old modification time, so that any write would show.
  void Put(const std::string& bytes) {
    {
      std::ofstream out(path_, std::ios::binary | std::ios::trunc);
      out << bytes;
    }
    std::filesystem::last_write_time(
        path_, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  }

  // Read as UTF-8, as the program names it: a narrow string would be read in Windows's ANSI
  // code page.
  const std::string name_ = ProgramDirectory() + "/数独.txt";
  const std::filesystem::path path_{std::u8string(name_.begin(), name_.end())};
};

using LoadPuzzleFileTest = PuzzleFileFixture;

TEST_F(LoadPuzzleFileTest, WritesWhatTheFileAddressesRestylesAndNeverWritesTheFile) {
  struct Case {
    std::string name;
    std::optional<std::string> bytes;  // none: no file at all
    std::vector<Written> written;      // every other cell keeps its preset text
  };
  std::vector<Case> cases = {
      {"CR LF with a final one", JoinedLines("\r\n", true), WholePuzzle()},
      {"CR LF without a final one", JoinedLines("\r\n", false), WholePuzzle()},
      {"LF only is one line",
       JoinedLines("\n", true),
       {{1, 1, "5"}, {1, 2, "3"}, {1, 3, ""}, {1, 4, ""}, {1, 5, "7"}, {1, 6, ""}, {1, 7, ""},
        {1, 8, ""}, {1, 9, "0\n6"}}},
      {"short lines and a short file", "1,2\r\n3", {{1, 1, "1"}, {1, 2, "2"}, {2, 1, "3"}}},
      {"a tenth item and a tenth line are ignored",
       "1,2,3,4,5,6,7,8,9,4\r\n5\r\n5\r\n5\r\n5\r\n5\r\n5\r\n5\r\n5\r\n6,6,6\r\n",
       {{1, 1, "1"}, {1, 2, "2"}, {1, 3, "3"}, {1, 4, "4"}, {1, 5, "5"}, {1, 6, "6"},
        {1, 7, "7"}, {1, 8, "8"}, {1, 9, "9"}, {2, 1, "5"}, {3, 1, "5"}, {4, 1, "5"},
        {5, 1, "5"}, {6, 1, "5"}, {7, 1, "5"}, {8, 1, "5"}, {9, 1, "5"}}},
      {"an empty line keeps its row", "1\r\n\r\n3", {{1, 1, "1"}, {3, 1, "3"}}},
      {"' 0' and '0 ' are verbatim", " 0,0 ", {{1, 1, " 0"}, {1, 2, "0 "}}},
      {"an empty item empties, a final comma adds none",
       "5,,3\r\n5,3,",
       {{1, 1, "5"}, {1, 2, ""}, {1, 3, "3"}, {2, 1, "5"}, {2, 2, "3"}}},
      {"a zero byte ends the text", "1,2\0,3\r\n4"s, {{1, 1, "1"}, {1, 2, "2"}}},
      {"a UTF-8 byte-order mark stays in the first item",
       "\xEF\xBB\xBF" "5,3",
       {{1, 1, "\xEF\xBB\xBF" "5"}, {1, 2, "3"}}},
      {"an empty file", "", {}},
      {"no file", std::nullopt, {}},
  };

  for (const Case& c : cases) {
    for (const bool via_button : {false, true}) {
      SCOPED_TRACE(c.name + (via_button ? ", through 按钮2" : ", LoadPuzzleFile"));
      FakeWindow window;
      GridModel& grid = window.grid;
      SetUpBoard(grid);
      for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
          grid.SetCellText(row, column, Preset(row, column));
        }
      }
      grid.SetRangeBackColour(1, 1, 9, 9, Rgb{255, 0, 0});
      grid.SetRangeFontHeight(0, 0, 9, 9, 10);
      std::filesystem::remove(path_);
      if (c.bytes) Put(*c.bytes);
      const auto written_at =
          c.bytes ? std::filesystem::last_write_time(path_) : std::filesystem::file_time_type{};

      if (via_button) {
        OnReadClicked(window);
      } else {
        LoadPuzzleFile(grid);
      }

      std::vector<std::vector<std::string>> expected(10, std::vector<std::string>(10));
      for (int row = 0; row <= 9; ++row) {
        for (int column = 0; column <= 9; ++column) {
          expected[row][column] = grid.IsBoardCell(row, column) ? Preset(row, column)
                                  : column == 0 && row > 0     ? std::to_string(row)
                                                               : "";
        }
      }
      for (const Written& w : c.written) expected[w.row][w.column] = w.text;
      ASSERT_EQ(grid.Rows(), 10);
      for (int row = 0; row <= 9; ++row) {
        for (int column = 0; column <= 9; ++column) {
          EXPECT_EQ(grid.GetCellText(row, column), expected[row][column])
              << "row " << row << " column " << column;
        }
      }
      ExpectStyledBoard(grid);
      if (c.bytes) {
        EXPECT_EQ(FileBytes(path_), *c.bytes);
        EXPECT_EQ(std::filesystem::last_write_time(path_), written_at);
      } else {
        EXPECT_FALSE(std::filesystem::exists(path_));
      }
    }
  }
}

}  // namespace
