// Where the keys move the current cell. Every move stays on the board cells, rows and columns
// 1 to the last: the header cells take no keys.
#pragma once

#include "platform/window.h"

namespace shudu {

enum class CursorMove {
  kUp, kDown, kLeft, kRight,  // one cell; they stop at the board's edges
  kRowStart, kRowEnd,         // Home, End: first, last column of the row
  kBoardStart, kBoardEnd,     // Ctrl+Home, Ctrl+End: row 1 column 1, the last row and column
  kColumnTop, kColumnBottom,  // Page Up, Page Down: first, last row of the column
};

// The cell a move reaches from `from` on a board whose last cell is (last_row, last_column). A
// cell off the board (a header) counts as the nearest board cell first.
CellPosition MovedCell(CellPosition from, CursorMove move, int last_row, int last_column);

// The rectangle between two cells, whichever corners they are.
CellRange Span(CellPosition a, CellPosition b);

}  // namespace shudu
