// A file given to sudoku-solve, read line by line as it arrives: either a collection of
// 81-character lines, each read and handed on at once, so that a collection of any length
// costs no more than a line; or one puzzle in a grid layout (.sdk, .ss, spaced or comma rows),
// which is small, gathered and read whole. The first line that holds anything decides.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "cli/line_input.h"
#include "puzzle_formats/puzzle_text.h"

class PuzzleInput {
 public:
  // A grid layout longer than this is no puzzle anyway; gathering stops there.
  static constexpr std::size_t kLongestGrid = 64 * 1024;

  // puzzle returns false when no more is wanted; error gets the line's number and what is
  // wrong there.
  PuzzleInput(std::function<bool(const PuzzleCells& cells)> puzzle,
              std::function<void(long line, const std::string& error)> error);

  // The next line; false once no more is wanted.
  bool Take(const InputLine& line);
  // The text has ended: a gathered grid is read.
  void Finish();

 private:
  enum class Layout { kUndecided, kLines, kGrid };

  bool TakeCollectionLine(const InputLine& line, std::string_view text);
  bool Gather(const InputLine& line, std::string_view text);

  std::function<bool(const PuzzleCells& cells)> puzzle_;
  std::function<void(long line, const std::string& error)> error_;
  Layout layout_ = Layout::kUndecided;
  std::string grid_;       // the grid's lines from its first one, each ended by LF
  long grid_first_ = 0;    // the number of the grid's first line
  long grid_next_ = 0;     // the number the next gathered line should have
  long cut_at_ = 0;               // the line where gathering stopped, if it did
  bool cut_line_too_long_ = false;  // because that line was too long to keep
};
