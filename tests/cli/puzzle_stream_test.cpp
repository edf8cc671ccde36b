// The puzzles of a file as sudoku-solve reads it line by line: one grid only when the lines
// form one, otherwise a collection whose bad lines are named and whose puzzles all count.
#include "cli/puzzle_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/line_input.h"

namespace shudu {
namespace {

const std::string kLine =
    "85...24..72......9..4.........1.7..23.5...9...4...........8..7..17..........36.4.";
const std::string kOther =
    "..53.....8......2..7..1.5..4....53...1..7...6..32...8..6.5....9..4....3......97..";
const std::string kRows =
    "85...24..\n72......9\n..4......\n...1.7..2\n3.5...9..\n.4.......\n....8..7.\n"
    ".17......\n....36.4.\n";
const std::string kBoxed =
    "85.|..2|4..\n72.|...|..9\n..4|...|...\n---+---+---\n...|1.7|..2\n3.5|...|9..\n"
    ".4.|...|...\n---+---+---\n...|.8.|.7.\n.17|...|...\n...|.36|.4.\n";

struct Read {
  std::vector<std::string> puzzles;  // as 81-character lines
  std::vector<std::string> errors;   // "N: what"
};

Read ReadAll(const std::string& text) {
  Read read;
  PuzzleStream stream(
      [&](const PuzzleCells& cells) {
        read.puzzles.push_back(WritePuzzleLine(cells));
        return true;
      },
      [&](long line, const std::string& what) {
        read.errors.push_back(std::to_string(line) + ": " + what);
      });
  LineSplitter lines([&](const InputLine& line) { return stream.Take(line); });
  lines.Take(text);
  lines.Finish();
  stream.Finish();
  return read;
}

TEST(PuzzleStream, TellsOneGridFromACollectionByAllItsLines) {
  struct Case {
    std::string name, text;
    std::vector<std::string> puzzles, errors;
  };
  const std::vector<Case> cases = {
      {"a collection", "# two\n\n" + kLine + "\n" + kOther + "\n", {kLine, kOther}, {}},
      {"a first line of 80 characters", kLine.substr(1) + "\n" + kLine + "\n" + kOther + "\n",
       {kLine, kOther}, {"1: expected 81 characters, got 80"}},
      {"a first line of 82 characters", kLine + ".\n" + kLine + "\n", {kLine},
       {"1: expected 81 characters, got 82"}},
      {"a header without '#'", "Puzzles from top95\n" + kLine + "\n" + kOther + "\n",
       {kLine, kOther}, {"1: expected 81 characters, got 18"}},
      {"rows of nine", "#A grid\n" + kRows, {kLine}, {}},
      // A byte-order mark counts only at the start of the text, as when the file is read whole.
      {"a mark before rows of nine", "\xEF\xBB\xBF" + kRows, {kLine}, {}},
      {"a mark after a comment line", "#A grid\n\xEF\xBB\xBF" + kRows, {},
       {"2: expected a puzzle (81 cells on a line, or a grid of 9 rows of 9 cells), got 10 "
        "characters"}},
      {"a boxed grid, then lines that do not count", kBoxed + kOther + "\n", {kLine}, {}},
      // Ten lines of nine form no grid; the puzzle line after them still counts.
      {"rows of nine, then a puzzle line", kRows + kOther + "\n", {kOther},
       {"1: expected 81 characters, got 9", "2: expected 81 characters, got 9",
        "3: expected 81 characters, got 9", "4: expected 81 characters, got 9",
        "5: expected 81 characters, got 9", "6: expected 81 characters, got 9",
        "7: expected 81 characters, got 9", "8: expected 81 characters, got 9",
        "9: expected 81 characters, got 9"}},
      // Without a puzzle line the grid reader says where the grid goes wrong.
      {"a short row", "85...24..\n\n72......9\n..4.....\n", {},
       {"4: expected a row of 9 cells, got 8 characters"}},
      {"a grid cut short", "85...24..\n72......9\n", {},
       {"3: expected row 3 of 9, got the end of the text"}},
      {"one bad line", kLine.substr(2) + "\n", {},
       {"1: expected a puzzle (81 cells on a line, or a grid of 9 rows of 9 cells), got 79 "
        "characters"}},
  };
  for (const Case& c : cases) {
    const Read read = ReadAll(c.text);
    EXPECT_EQ(read.puzzles, c.puzzles) << c.name;
    EXPECT_EQ(read.errors, c.errors) << c.name;
  }
}

TEST(PuzzleStream, AFileLongerThanAnyGridIsACollection) {
  // Lines that open no collection, more of them than a grid can hold, then a puzzle.
  std::string text;
  long lines = 0;
  for (; text.size() < PuzzleStream::kLongestGrid + 100; ++lines) text += "1 2 3 x\n";
  text += kLine + "\n";
  const Read read = ReadAll(text);
  EXPECT_EQ(read.puzzles, std::vector<std::string>{kLine});
  EXPECT_EQ(static_cast<long>(read.errors.size()), lines);
}

}  // namespace
}  // namespace shudu
