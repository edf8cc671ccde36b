#include "cli/puzzle_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Hardest list, line 1: asymmetric, so a swapped row and column would show.
const std::string kPuzzle =
    "85...24..72......9..4.........1.7..23.5...9...4...........8..7..17..........36.4.";

std::string WithCharacter(std::string line, std::size_t position, char c) {
  line[position - 1] = c;
  return line;
}

TEST(ReadPuzzleLine, TableOfLines) {
  using Kind = PuzzleLine::Kind;
  struct Case {
    std::string line;
    Kind kind;
    std::string error;
  };
  const std::string zeros(81, '0');
  const Case cases[] = {
      {kPuzzle, Kind::kPuzzle, ""},
      {zeros, Kind::kPuzzle, ""},
      {std::string(81, '.'), Kind::kPuzzle, ""},
      {"123456789" + std::string(72, '9'), Kind::kPuzzle, ""},
      {kPuzzle + "\r", Kind::kPuzzle, ""},
      {"", Kind::kSkipped, ""},
      {"\r", Kind::kSkipped, ""},
      {"# comment", Kind::kSkipped, ""},
      {"#" + zeros + "\r", Kind::kSkipped, ""},
      {zeros.substr(1), Kind::kError, "expected 81 characters, got 80"},
      {zeros + "0", Kind::kError, "expected 81 characters, got 82"},
      {"1", Kind::kError, "expected 81 characters, got 1"},
      {zeros + "\r\r", Kind::kError, "expected 81 characters, got 82"},
      {" #" + zeros.substr(2), Kind::kError, "unexpected byte 0x20 at position 1"},
      {WithCharacter(zeros, 41, 'x'), Kind::kError, "unexpected 'x' at position 41"},
      {WithCharacter(zeros, 81, '\t'), Kind::kError, "unexpected byte 0x09 at position 81"},
      {WithCharacter(zeros, 10, '\r'), Kind::kError, "unexpected byte 0x0D at position 10"},
      {WithCharacter(zeros, 1, '\0'), Kind::kError, "unexpected byte 0x00 at position 1"},
      {WithCharacter(zeros, 2, '\xA3'), Kind::kError, "unexpected byte 0xA3 at position 2"},
  };
  for (const Case& c : cases) {
    const PuzzleLine read = ReadPuzzleLine(c.line);
    EXPECT_EQ(read.kind, c.kind) << "line: " << c.line;
    EXPECT_EQ(read.error, c.error) << "line: " << c.line;
  }
}

TEST(ReadPuzzleLine, CellsInRowOrderWithZeroForEmpty) {
  const PuzzleLine dots = ReadPuzzleLine(kPuzzle);
  const PuzzleLine zeros = ReadPuzzleLine(std::string(kPuzzle).replace(2, 3, "000") + "\r");
  ASSERT_EQ(dots.kind, PuzzleLine::Kind::kPuzzle);
  for (std::size_t i = 0; i < 81; ++i) {
    const int expected = kPuzzle[i] == '.' ? 0 : kPuzzle[i] - '0';
    EXPECT_EQ(dots.cells[i], expected) << "position " << i + 1;
  }
  EXPECT_EQ(zeros.cells, dots.cells);
}

TEST(PuzzleGivens, CharacterAtRowAndColumnIsCellOfColumnAndRow) {
  // Row 2, column 7 holds the only given.
  const PuzzleLine read = ReadPuzzleLine(WithCharacter(std::string(81, '.'), 9 + 7, '5'));
  ASSERT_EQ(read.kind, PuzzleLine::Kind::kPuzzle);

  SudokuSolver solver;
  solver.ReadFromGrid(PuzzleGivens(read.cells));
  EXPECT_EQ(solver.cells(7, 2).candidates, CandidateList({5}));
  EXPECT_EQ(solver.cells(2, 7).candidates, CandidateList::AllDigits());
  EXPECT_EQ(solver.cells(1, 1).candidates, CandidateList::AllDigits());
}

}  // namespace
