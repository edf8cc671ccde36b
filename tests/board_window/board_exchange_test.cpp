// Puzzles handed to the window from outside the puzzle file, what a copy gives back, and the
// notice for a puzzle with more than one solution.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board_window/board_view.h"
#include "board_window/main_window.h"
#include "board_window/board_exchange.h"
#include "tests/board_window/fake_window.h"
#include "tests/board_window/grid_texts.h"
#include "tests/board_window/solver_fixture.h"
#include "tests/support/shared_boards.h"

namespace shudu {
namespace {

constexpr const char* kLine =
    "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......";

TEST(PasteText, AShortSingleLineGoesIntoTheCurrentCellOnly) {
  const struct {
    const char* name;
    std::string text;
    std::string cell;  // the text of cell (2, 3) afterwards
  } cases[] = {
      {"a digit", "7", "7"},
      {"a digit with its line end", "7\r\n", "7"},
      {"any text", "1,4,9", "1,4,9"},
      {"20 characters", "12345678901234567890", "12345678901234567890"},
      {"20 characters of two bytes each", "数独数独数独数独数独数独数独数独数独数独",
       "数独数独数独数独数独数独数独数独数独数独"},
  };
  for (const auto& c : cases) {
    FakeWindow window;
    SetUpBoard(window.grid);
    window.grid.SetCellText(1, 1, "5");
    PasteText(window, c.text, 2, 3);
    EXPECT_EQ(window.grid.GetCellText(2, 3), c.cell) << c.name;
    EXPECT_EQ(window.grid.GetCellText(1, 1), "5") << c.name;
    EXPECT_TRUE(window.notices.empty()) << c.name;
  }
}

TEST(PasteText, APuzzleReplacesAllTextsAndJunkChangesNothing) {
  FakeWindow window;
  SetUpBoard(window.grid);
  window.grid.SetCellText(9, 9, "x");
  // A collection brings its first puzzle.
  PasteText(window, std::string(kLine) + "\n" + std::string(81, '.') + "\n", 5, 5);
  EXPECT_EQ(BoardText(window.grid), BoardOf(kLine));
  EXPECT_TRUE(window.notices.empty());

  const std::vector<std::string> before = AllTexts(window.grid);
  for (const std::string junk : {"123456789012345678901", "two\nlines", "5,3,0\r\n6,0,0\r\n"}) {
    window.notices.clear();
    testing::internal::CaptureStderr();
    PasteText(window, junk, 5, 5);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(AllTexts(window.grid), before) << junk;
    EXPECT_EQ(window.notices, std::vector<std::string>{"不是数独"}) << junk;
    EXPECT_NE(errors.find("line "), std::string::npos) << junk << ": " << errors;
  }
  window.notices.clear();
  PasteText(window, "", 5, 5);
  EXPECT_EQ(AllTexts(window.grid), before);
  EXPECT_TRUE(window.notices.empty());
}

TEST(OpenPuzzleFile, LoadsAPuzzleOrSaysWhyNot) {
  const std::string folder = testing::TempDir();
  const struct {
    const char* name;
    const char* content;  // nullptr: no such file
    const char* notice;   // nullptr: loaded
  } cases[] = {
      {"puzzle.sdk", "# from a collection\n4.....8.5\n.3.......\n...7.....\n.2.....6.\n"
                     "....8.4..\n....1....\n...6.3.7.\n5..2.....\n1.4......\n", nullptr},
      {"missing.sdk", nullptr, "无法读取"},
      {"empty.txt", "", "不是数独"},
      {"junk.txt", "not a puzzle\n", "不是数独"},
  };
  for (const auto& c : cases) {
    const std::string path = folder + "/" + c.name;
    std::remove(path.c_str());
    if (c.content) std::ofstream(path, std::ios::binary) << c.content;
    FakeWindow window;
    SetUpBoard(window.grid);
    window.grid.SetCellText(1, 2, "x");
    testing::internal::CaptureStderr();
    OpenPuzzleFile(window, path);
    const std::string errors = testing::internal::GetCapturedStderr();
    if (c.notice) {
      EXPECT_EQ(window.notices, std::vector<std::string>{c.notice}) << c.name;
      EXPECT_EQ(window.grid.GetCellText(1, 2), "x") << c.name;
      EXPECT_NE(errors.find(path), std::string::npos) << c.name << ": " << errors;
    } else {
      EXPECT_TRUE(window.notices.empty()) << c.name;
      EXPECT_EQ(BoardText(window.grid), BoardOf(kLine)) << c.name;
    }
    std::remove(path.c_str());
  }
}

// Windows's C library truncates to 32-bit sizes only, and wine reads every hole: Linux only.
#ifndef _WIN32
TEST(OpenPuzzleFile, RefusesAFileLargerThanAnyPuzzleFileWithoutReadingItAll) {
  // 64 GiB of holes: read whole, it would take all memory.
  const std::string path = testing::TempDir() + "/huge.txt";
  std::ofstream(path, std::ios::binary) << kLine << '\n';
  ASSERT_EQ(truncate(path.c_str(), off_t{64} << 30), 0);
  FakeWindow window;
  SetUpBoard(window.grid);
  testing::internal::CaptureStderr();
  OpenPuzzleFile(window, path);
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(window.notices, std::vector<std::string>{"无法读取"});
  EXPECT_NE(errors.find("is larger than"), std::string::npos) << errors;
  EXPECT_EQ(window.grid.GetCellText(1, 1), "");
  std::remove(path.c_str());
}
#else
// On Windows: a file just past the limit, its rest zeros, is refused by its size.
TEST(OpenPuzzleFile, RefusesAFileLargerThanAnyPuzzleFile) {
  const std::string path = testing::TempDir() + "/huge.txt";
  std::ofstream(path, std::ios::binary) << kLine << '\n';
  std::filesystem::resize_file(path, (std::uintmax_t{64} << 20) + 1);
  FakeWindow window;
  SetUpBoard(window.grid);
  testing::internal::CaptureStderr();
  OpenPuzzleFile(window, path);
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(window.notices, std::vector<std::string>{"无法读取"});
  EXPECT_NE(errors.find("is larger than"), std::string::npos) << errors;
  EXPECT_EQ(window.grid.GetCellText(1, 1), "");
  std::remove(path.c_str());
}
#endif

TEST(CopiedText, OneCellGivesItsTextSeveralTheWholeBoardAsOneLine) {
  GridModel grid;
  FillBoard(grid, kLine);
  grid.SetCellText(9, 9, "1,4,9");
  grid.SetCellText(9, 8, "0");
  grid.SetCellText(9, 7, "12");
  EXPECT_EQ(CopiedText(grid, 1, 9, 9), "1,4,9");
  EXPECT_EQ(CopiedText(grid, 0, 1, 1), "4") << "no selection: the current cell";
  // Only a text of exactly one digit 1-9 counts as a given.
  EXPECT_EQ(CopiedText(grid, 2, 1, 1), kLine);
  EXPECT_EQ(CopiedText(grid, 81, 1, 1), kLine);
}

// Rows 4 and 5 of this solution swap their 1 and 3 in columns 6 and 9 and stay a solution, so
// without those four cells the puzzle has exactly two.
constexpr const char* kSolution = kClassic.solution.data();

using SeveralSolutions = WithSolver;

TEST_F(SeveralSolutions, ASecondSolutionIsNoticedBesideTheOneShown) {
  std::string two = kSolution;
  for (const int at : {3 * 9 + 5, 3 * 9 + 8, 4 * 9 + 5, 4 * 9 + 8}) two[at] = '.';
  FakeWindow window;
  SetUpBoard(window.grid);
  FillBoard(window.grid, two);
  CalculateCommand(window);
  EXPECT_EQ(BoardText(window.grid), BoardOf(kSolution));
  EXPECT_EQ(window.notices, std::vector<std::string>{"多解"});

  // The solution itself is unique.
  window.notices.clear();
  CalculateCommand(window);
  EXPECT_TRUE(window.notices.empty());
}

}  // namespace
}  // namespace shudu
