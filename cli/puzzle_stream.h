// The puzzles of a file given to sudoku-solve, read line by line as the file arrives. A file is
// one puzzle in a grid layout (.sdk, .ss, spaced or comma rows) only when its lines, comments
// aside, form one grid; otherwise it is a collection of 81-character lines, each read and
// handed on at once, so that a collection of any length costs no more than a line, and each of
// its lines that is no puzzle is named while the others are still solved.
//
// The first line that holds anything tells a collection at once when it is a puzzle line (or
// has 81 characters, or is too long to keep). Otherwise the lines are held, up to the size no
// grid exceeds: a puzzle line or a line too long to keep makes the file a collection from its
// first line on, and so does a file longer than any grid; an end before that leaves a grid,
// read whole. A file that holds no puzzle line and is no grid either is refused with the grid
// reader's own words about where it stops being one: naming each of its lines would say less.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/line_input.h"
#include "puzzle_formats/puzzle_text.h"

namespace shudu {

class PuzzleStream {
 public:
  // A grid layout longer than this is no puzzle anyway; holding lines stops there.
  static constexpr std::size_t kLongestGrid = 64 * 1024;

  // puzzle returns false when no more is wanted; error gets the line's number and what is
  // wrong there.
  PuzzleStream(std::function<bool(const PuzzleCells& cells)> puzzle,
               std::function<void(long line, const std::string& error)> error);

  // The next line; false once no more is wanted.
  bool Take(const InputLine& line);
  // The text has ended: held lines are read as a grid.
  void Finish();

 private:
  enum class Layout { kUndecided, kLines, kHeld };

  // A held line: where it stands in held_.
  struct HeldLine {
    long number;
    std::size_t start, size;
  };

  bool TakeCollectionLine(long number, std::string_view text, bool unreadable);
  void Hold(long number, std::string_view text);
  // True when the held lines open with a whole boxed grid, whose later lines do not count.
  bool HoldsBoxedGrid() const;
  // The held lines, then every later one, as a collection's lines.
  bool BecomeCollection();

  std::function<bool(const PuzzleCells& cells)> puzzle_;
  std::function<void(long line, const std::string& error)> error_;
  Layout layout_ = Layout::kUndecided;
  std::string held_;               // the held lines, each ended by LF, skipped ones as empty
  std::vector<HeldLine> held_lines_;
  long held_first_ = 0;            // the number of the first held line
  long held_next_ = 0;             // the number the next held line should have
};

}  // namespace shudu
