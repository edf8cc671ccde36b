// Puzzles that come from outside the puzzle file, and the board going out again: a pasted or
// dropped text, a file handed over by a drop or named when the program starts, and the copy.
// Every layout is read by puzzle_formats; this decides what each outcome does to the board.
#pragma once

#include <string>
#include <string_view>

#include "platform/grid_model.h"
#include "platform/window.h"
#include "puzzle_formats/puzzle_text.h"

namespace shudu {

inline constexpr const char* kNotAPuzzleNotice = "不是数独";
inline constexpr const char* kCannotReadNotice = "无法读取";

// The longest single line a paste puts into one cell, in characters.
inline constexpr std::size_t kLongestPastedCellText = 20;

// The 81 board cells become the puzzle's: a given's digit, the empty text for an empty cell.
void ShowPuzzle(GridModel& grid, const PuzzleCells& cells);

// A text pasted or dropped over the board, (row, column) being the current cell. A puzzle in
// any layout replaces the 81 texts (the first of a collection); otherwise a single line of at
// most 20 characters becomes that cell's text, as a spreadsheet pastes; anything else changes
// nothing, shows "不是数独" and writes the reason to standard error. An empty text does nothing.
void PasteText(Window& window, const std::string& text, int row, int column);

// A puzzle file handed to the window: its puzzle replaces the 81 texts. One that cannot be
// read (or is larger than 64 MiB, more than any puzzle file) shows "无法读取", one that holds no puzzle "不是数独", each with the reason on standard
// error, and the board stays as it was.
void OpenPuzzleFile(Window& window, const std::string& path);

// What a copy puts on the clipboard: for one selected cell its text; for several the whole
// board as one 81-character line, a cell's digit when its text is exactly one of 1-9 and '.'
// for any other text, so that any other solver can read it.
std::string CopiedText(const GridModel& grid, int selected_cells, int row, int column);

}  // namespace shudu
