// Reading and writing puzzles as text, in the layouts other Sudoku programs and web pages use.
// Pure functions of their input, plain C++: the window's paste, drop and file argument and
// sudoku-solve read through here, so every layout has one implementation.
//
// A line is cut at LF; a CR before the LF is dropped. Everything from a '#' to the line's end is
// a comment, and spaces and tabs around what remains are ignored, so a line that holds only a
// comment or blanks is skipped in every layout. A cell is '1'-'9' for a given, or one of
// '0' '.' '-' '*' '_' for an empty cell.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace shudu {

// A puzzle's 81 cells in row order (row 1 columns 1..9, then row 2, ...): 0 empty, 1..9 a given.
using PuzzleCells = std::array<std::uint8_t, 81>;

// One line of a collection of 81-character lines.
struct PuzzleLine {
  enum class Kind {
    kSkipped,  // empty, blanks or a comment
    kPuzzle,   // cells holds the puzzle
    kError,    // error says what is wrong, without the line's number
  };
  Kind kind = Kind::kSkipped;
  PuzzleCells cells{};
  std::string error;
};

// Reads one line given without its LF: 81 cells, then at most a comment.
PuzzleLine ReadPuzzleLine(std::string_view line);

// The layouts ReadPuzzleText tells apart by the first line that is not skipped.
enum class PuzzleLayout {
  kNone,          // nothing could be read
  kLines,         // 81 cells a line, one puzzle per line (a collection)
  kRows,          // 9 lines of 9 cells (.sdk)
  kBoxed,         // Simple Sudoku's .ss: rows with '|' bars between rule lines; the first grid
  kSpacedRows,    // 9 lines of 9 cells separated by spaces or tabs
  kCommaRows,     // the window's puzzle file: 9 lines of 9 items separated by ','
};

// The layout of a text whose first line that is not skipped is this one (kNone for a skipped
// line too), so that a reader that takes a text line by line, such as sudoku-solve on a long
// collection, can tell a collection from a grid at that line.
PuzzleLayout LayoutOfFirstLine(std::string_view line);

struct PuzzleText {
  PuzzleLayout layout = PuzzleLayout::kNone;
  // Every puzzle of a collection, or the one puzzle of a grid; empty when refused.
  std::vector<PuzzleCells> puzzles;
  // Empty when read; otherwise "line N: " and what was expected there.
  std::string error;
  std::size_t error_line = 0;  // N, counted from 1
};

// A whole text: a collection of 81-character lines, or one puzzle in a grid layout. A UTF-8
// byte-order mark at the start is skipped. A text that holds no puzzle, a grid that is not 9 by
// 9, a second grid (except in the boxed layout, whose later grids are not the puzzle) or a line
// of any other form is refused; nothing is guessed.
PuzzleText ReadPuzzleText(std::string_view text);

// The same for a text that does not start where its file starts (the lines after a file's
// comments), where a byte-order mark is a character like any other.
PuzzleText ReadPuzzleTextWithoutMark(std::string_view text);

// The 81-character line: the digit of a given, '.' for an empty cell (and for any value that
// is not 1..9).
std::string WritePuzzleLine(const PuzzleCells& cells);

}  // namespace shudu
