/*
 * Runs tables of single lines and whole texts through ReadPuzzleLine and ReadPuzzleText and
 * compares the result, or the exact error message, with what is expected. The inputs are cut and
 * patched from two known puzzles, so offsets into them decide which line and position an error
 * must name. Puzzles read from a text go back through WritePuzzleLine before they are compared, so
 * a change to that function shows in the whole-text cases too. Each text that reads without error
 * is also fed line by line to LayoutOfFirstLine, which must find the same layout.
 */
#include "puzzle_formats/puzzle_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace shudu {
namespace {

// Hardest list, line 1: asymmetric, so a swapped row and column would show.
const std::string kPuzzle =
    "85...24..72......9..4.........1.7..23.5...9...4...........8..7..17..........36.4.";
// Hardest list, line 2.
const std::string kOther =
    "..53.....8......2..7..1.5..4....53...1..7...6..32...8..6.5....9..4....3......97..";

// Positions count from 1, as in the error messages: 41 changes index 40. The position must lie
// between 1 and the line's length, since 0 would wrap around. The line is taken by value, so the
// caller's string stays as it was.
std::string WithCharacter(std::string line, std::size_t position, char c) {
  line[position - 1] = c;
  return line;
}

// The puzzle's nine rows, each row's cells joined by between, empty cells as empty, each row
// ended by end.
std::string Rows(const std::string& puzzle, const std::string& between, const std::string& empty,
                 const std::string& end) {
  std::string text;
  for (int row = 0; row < 9; ++row) {
    for (int column = 0; column < 9; ++column) {
      // The separator goes before each cell but the first, so a row has none at its end; a case
      // that wants a final comma passes it as part of end.
      if (column > 0) text += between;
      const char c = puzzle[row * 9 + column];
      // Both branches must be strings, because empty may be "" or longer than one character. With
      // "" and commas, the row 85...24.. becomes 8,5,,,,2,4,, and so gives empty items.
      text += c == '.' ? empty : std::string(1, c);
    }
    text += end;
  }
  return text;
}

// count full-width digits "１" (three bytes each).
std::string FullWidth(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "１";
  return text;
}

// The number of characters is checked before the characters themselves: 80 full-width digits are
// reported as a wrong count, while 81 of them are reported as an unexpected character at position
// 1.
TEST(ReadPuzzleLine, TableOfLines) {
  using Kind = PuzzleLine::Kind;
  struct Case {
    std::string line;
    Kind kind;
    std::string error;
  };
  const std::string zeros(81, '0');
  // Blanks around the cells are not counted, but a blank between them is, hence 82 for a split
  // line. Only one final CR is dropped, so two also give 82. Positions count from the raw start of
  // the line: two leading spaces move the 'x' from 41 to 43, and a tab before 40 zeros puts '９' at
  // 42. A comment is skipped whatever its length, even " #" with 79 zeros, which makes exactly 81
  // characters.
  const Case cases[] = {
      {kPuzzle, Kind::kPuzzle, ""},
      {zeros, Kind::kPuzzle, ""},
      {std::string(81, '.'), Kind::kPuzzle, ""},
      {std::string(27, '-') + std::string(27, '*') + std::string(27, '_'), Kind::kPuzzle, ""},
      {"123456789" + std::string(72, '9'), Kind::kPuzzle, ""},
      {kPuzzle + "\r", Kind::kPuzzle, ""},
      {kPuzzle + "#hardest 1", Kind::kPuzzle, ""},
      {" \t" + kPuzzle + " \t# rated 9.9\r", Kind::kPuzzle, ""},
      {"", Kind::kSkipped, ""},
      {"\r", Kind::kSkipped, ""},
      {" \t ", Kind::kSkipped, ""},
      {"# comment", Kind::kSkipped, ""},
      {"#" + zeros + "\r", Kind::kSkipped, ""},
      {" #" + zeros.substr(2), Kind::kSkipped, ""},
      {zeros.substr(1), Kind::kError, "expected 81 characters, got 80"},
      {zeros + "0", Kind::kError, "expected 81 characters, got 82"},
      {"1", Kind::kError, "expected 81 characters, got 1"},
      {zeros + "\r\r", Kind::kError, "expected 81 characters, got 82"},
      {zeros.substr(0, 40) + " " + zeros.substr(40), Kind::kError, "expected 81 characters, got 82"},
      {WithCharacter(zeros, 41, 'x'), Kind::kError, "unexpected 'x' at position 41"},
      {"  " + WithCharacter(zeros, 41, 'x'), Kind::kError, "unexpected 'x' at position 43"},
      {WithCharacter(zeros, 81, '\v'), Kind::kError, "unexpected byte 0x0B at position 81"},
      {WithCharacter(zeros, 10, '\r'), Kind::kError, "unexpected byte 0x0D at position 10"},
      {WithCharacter(zeros, 1, '\0'), Kind::kError, "unexpected byte 0x00 at position 1"},
      {WithCharacter(zeros, 2, '\xA3'), Kind::kError, "unexpected byte 0xA3 at position 2"},
      // Characters are counted, not bytes: a full-width digit is one, shown whole.
      {FullWidth(81), Kind::kError, "unexpected '１' at position 1"},
      {FullWidth(80), Kind::kError, "expected 81 characters, got 80"},
      {"数独" + zeros.substr(3) + "x", Kind::kError, "unexpected '数' at position 1"},
      {std::string("\t") + zeros.substr(0, 40) + "９" + zeros.substr(0, 40), Kind::kError,
       "unexpected '９' at position 42"},
  };
  for (const Case& c : cases) {
    const PuzzleLine read = ReadPuzzleLine(c.line);
    EXPECT_EQ(read.kind, c.kind) << "line: " << c.line;
    EXPECT_EQ(read.error, c.error) << "line: " << c.line;
  }
}

TEST(ReadPuzzleLine, CellsInRowOrderWithZeroForEmpty) {
  const PuzzleLine dots = ReadPuzzleLine(kPuzzle);
  // The four indexes changed below hold '.' in kPuzzle; putting one where a digit stands would
  // make the final comparison fail.
  std::string other_empties(kPuzzle);  // the other characters for an empty cell
  other_empties[2] = '0';
  other_empties[3] = '-';
  other_empties[4] = '*';
  other_empties[7] = '_';
  const PuzzleLine others = ReadPuzzleLine(other_empties + "\r");
  // Stops the test here if the line was refused, since its cells would then mean nothing.
  ASSERT_EQ(dots.kind, PuzzleLine::Kind::kPuzzle);
  for (std::size_t i = 0; i < 81; ++i) {
    const int expected = kPuzzle[i] == '.' ? 0 : kPuzzle[i] - '0';
    EXPECT_EQ(dots.cells[i], expected) << "position " << i + 1;
  }
  EXPECT_EQ(others.cells, dots.cells);
}

TEST(WritePuzzleLine, DigitsAndDotsInRowOrder) {
  const PuzzleLine read = ReadPuzzleLine(kPuzzle);
  EXPECT_EQ(WritePuzzleLine(read.cells), kPuzzle);

  // The braces set all 81 cells to 0. Of the three values put in, only 9 is a digit a cell can
  // show; 10 and 255 must come out as '.', so that the line keeps its 81 characters.
  PuzzleCells odd{};
  odd[0] = 9;
  odd[1] = 10;
  odd[80] = 255;
  EXPECT_EQ(WritePuzzleLine(odd), "9" + std::string(80, '.'));
}

// Simple Sudoku's own file: the puzzle, then (as some files carry) a second grid that is not.
const std::string kBoxed =
    "*-----------*\r\n"
    "|85.|..2|4..|\r\n"
    "|72.|...|..9|\r\n"
    "|..4|...|...|\r\n"
    "|---+---+---|\r\n"
    "|...|1.7|..2|\r\n"
    "|3.5|...|9..|\r\n"
    "|.4.|...|...|\r\n"
    "|---+---+---|\r\n"
    "|...|.8.|.7.|\r\n"
    "|.17|...|...|\r\n"
    "|...|.36|.4.|\r\n"
    "*-----------*\r\n"
    "\r\n"
    "*-----------*\r\n"
    "|859|612|437|\r\n";

// A grid as forum posts write it: spaced cells, bars, rule lines without them.
const std::string kForumGrid =
    "8 5 . | . . 2 | 4 . .\n"
    "7 2 . | . . . | . . 9\n"
    ". . 4 | . . . | . . .\n"
    "------+-------+------\n"
    ". . . | 1 . 7 | . . 2\n"
    "3 . 5 | . . . | 9 . .\n"
    ". 4 . | . . . | . . .\n"
    "------+-------+------\n"
    ". . . | . 8 . | . 7 .\n"
    ". 1 7 | . . . | . . .\n"
    ". . . | . 3 6 | . 4 .\n";

TEST(ReadPuzzleText, TableOfSamples) {
  using Layout = PuzzleLayout;
  struct Case {
    std::string name;
    std::string text;
    Layout layout;
    std::vector<std::string> puzzles;  // as 81-character lines
    // Empty means that the text must be read; otherwise layout is kNone and puzzles is empty.
    std::string error;
  };
  const std::string bom = "\xEF\xBB\xBF";
  // Each row takes 10 bytes here, which the cases below count on: leaving out index 10 shortens
  // row 2, index 19 is the line end of row 2, and position 25 is the fifth cell of row 3.
  const std::string sdk = Rows(kPuzzle, "", ".", "\n");
  // Nine cells, eight commas and CR LF make 19 bytes a row, so index 21 is the third character of
  // row 2.
  const std::string comma_crlf = Rows(kPuzzle, ",", "0", "\r\n");
  const Case cases[] = {
      // Each layout, with its line ends and comments.
      {"one line", kPuzzle, Layout::kLines, {kPuzzle}, ""},
      {"collection", "# two\n\n" + kPuzzle + "\n  \n" + kOther + "  # second\n",
       Layout::kLines, {kPuzzle, kOther}, ""},
      {"collection CR LF, BOM", bom + kPuzzle + "\r\n" + kOther + "\r\n", Layout::kLines,
       {kPuzzle, kOther}, ""},
      {"a rated list: cells, then blanks and any text", kPuzzle + " 8.3/1.2/1.2\n" + kOther +
       "\t\x0B\n", Layout::kLines, {kPuzzle, kOther}, ""},
      {"sdk", sdk, Layout::kRows, {kPuzzle}, ""},
      {"sdk with headers, CR LF, no final line end",
       "#A Arto Inkala\r\n#D hardest\r\n" + Rows(kPuzzle, "", "0", "\r\n").substr(0, 97),
       Layout::kRows, {kPuzzle}, ""},
      {"sdk, BOM", bom + sdk, Layout::kRows, {kPuzzle}, ""},
      {"boxed, first grid only", kBoxed, Layout::kBoxed, {kPuzzle}, ""},
      {"boxed, spaced, forum style", kForumGrid, Layout::kBoxed, {kPuzzle}, ""},
      {"spaced rows", Rows(kPuzzle, " ", "0", "\n"), Layout::kSpacedRows, {kPuzzle}, ""},
      {"tabs and runs of blanks", Rows(kPuzzle, "\t ", ".", " \r\n"), Layout::kSpacedRows,
       {kPuzzle}, ""},
      {"comma rows CR LF", comma_crlf, Layout::kCommaRows, {kPuzzle}, ""},
      {"comma rows LF", Rows(kPuzzle, ",", "0", "\n"), Layout::kCommaRows, {kPuzzle}, ""},
      {"comma rows, empty items and final commas", Rows(kPuzzle, ",", "", ",\n"),
       Layout::kCommaRows, {kPuzzle}, ""},
      {"comma rows, BOM", bom + comma_crlf, Layout::kCommaRows, {kPuzzle}, ""},

      // Refusals name the line and what was expected there.
      {"empty", "", Layout::kNone, {}, "line 1: expected a puzzle, got the end of the text"},
      {"comments only", "# a\n\n# b\n", Layout::kNone, {},
       "line 4: expected a puzzle, got the end of the text"},
      {"BOM only", bom, Layout::kNone, {}, "line 1: expected a puzzle, got the end of the text"},
      {"junk", "hello\n", Layout::kNone, {},
       "line 1: expected a puzzle (81 cells on a line, or a grid of 9 rows of 9 cells), "
       "got 5 characters"},
      {"binary junk", std::string("\x7F" "ELF\x02\x01\x01\0\0", 9), Layout::kNone, {},
       "line 1: unexpected byte 0x7F at position 1"},
      {"bad line in a collection", kPuzzle + "\n" + kOther + "\n" + kOther.substr(1) + "\n",
       Layout::kNone, {}, "line 3: expected 81 characters, got 80"},
      {"short sdk row", "#h\n" + sdk.substr(0, 10) + sdk.substr(11), Layout::kNone, {},
       "line 3: expected a row of 9 cells, got 8 characters"},
      {"long sdk row", sdk.substr(0, 19) + "." + sdk.substr(19), Layout::kNone, {},
       "line 2: expected a row of 9 cells, got 10 characters"},
      {"sdk row with a stray character", WithCharacter(sdk, 25, 'x'), Layout::kNone, {},
       "line 3: unexpected 'x' at position 5"},
      {"two puzzles in one grid file", sdk + "\n" + Rows(kOther, "", ".", "\n"), Layout::kNone,
       {}, "line 11: expected the end of the puzzle after 9 rows, got another row"},
      {"eight rows", sdk.substr(0, 80), Layout::kNone, {},
       "line 9: expected row 9 of 9, got the end of the text"},
      {"comma row of 8 items", comma_crlf.substr(2), Layout::kNone,
       {}, "line 1: expected 9 items separated by ',', got 8"},
      {"comma item with a space", std::string(comma_crlf).replace(21, 1, " 2"), Layout::kNone, {},
       "line 2: expected one cell at position 3, got 2 characters"},
      {"lines ended by CR alone", Rows(kPuzzle, ",", "0", "\r"), Layout::kNone, {},
       "line 1: expected one cell at position 17, got 3 characters"},
      {"spaced row with a number", Rows(kPuzzle, " ", "0", "\n").replace(0, 1, "10"),
       Layout::kNone, {}, "line 1: expected one cell at position 1, got 2 characters"},
      {"boxed row of 10 cells", std::string(kBoxed).replace(17, 1, ".."), Layout::kNone, {},
       "line 2: expected a row of 9 cells between bars, got 10"},
      {"boxed grid cut short", kBoxed.substr(0, 120), Layout::kNone, {},
       "line 9: expected row 7 of 9, got the end of the text"},
      {"a NUL byte", std::string(kPuzzle).replace(40, 1, 1, '\0'), Layout::kNone, {},
       "line 1: unexpected byte 0x00 at position 41"},
      {"full-width rows", FullWidth(9) + "\n" + FullWidth(9) + "\n", Layout::kNone, {},
       "line 1: unexpected '１' at position 1"},
      {"a full-width line of 80", FullWidth(80), Layout::kNone, {},
       "line 1: expected a puzzle (81 cells on a line, or a grid of 9 rows of 9 cells), "
       "got 80 characters"},
      {"a full-width item", std::string(comma_crlf).replace(2, 1, "３３"), Layout::kNone, {},
       "line 1: expected one cell at position 3, got 2 characters"},
  };
  for (const Case& c : cases) {
    const PuzzleText read = ReadPuzzleText(c.text);
    std::vector<std::string> puzzles;
    // Writing the cells back gives one spelling with '.' for empty, so inputs that used '0' or
    // nothing at all can be compared with the same expected line.
    for (const PuzzleCells& cells : read.puzzles) puzzles.push_back(WritePuzzleLine(cells));
    // This holds for refused texts too: a collection whose third line is bad must give no puzzles,
    // not the two good ones before it.
    EXPECT_EQ(puzzles, c.puzzles) << c.name;
    EXPECT_EQ(read.error, c.error) << c.name;
    if (c.error.empty()) {
      EXPECT_EQ(read.layout, c.layout) << c.name;
      EXPECT_EQ(read.error_line, 0u) << c.name;
      // A reader that goes line by line tells the same layout from the first line that counts.
      std::string_view rest = c.text;
      // LayoutOfFirstLine is given lines without the byte-order mark, so the mark is taken off
      // here, once, before the text is divided.
      if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
      PuzzleLayout first = PuzzleLayout::kNone;
      // Comments and blank lines give kNone, so the loop goes on to the first line that tells a
      // layout or to the end of the text.
      while (first == PuzzleLayout::kNone && !rest.empty()) {
        // Without a further LF, find returns npos and the minimum makes the rest of the text the
        // last line. A CR before the LF stays in the line that is passed on.
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        first = LayoutOfFirstLine(rest.substr(0, end));
        // Steps over the LF as well, but never past the end, which remove_prefix does not allow:
        // for a lone line of 81 characters end + 1 is 82, and 81 are removed.
        rest.remove_prefix(std::min(end + 1, rest.size()));
      }
      EXPECT_EQ(first, c.layout) << c.name;
    } else {
      EXPECT_EQ(read.layout, Layout::kNone) << c.name;
      EXPECT_EQ(read.error.rfind("line " + std::to_string(read.error_line) + ": ", 0), 0u)
          << c.name;
    }
  }
}

}  // namespace
}  // namespace shudu
