/*
 * Plain arithmetic on cell positions that touches no window: BoardRules passes in the grid's last
 * cell and shows the result itself.
 */
#include "board_window/board_cursor.h"

#include <algorithm>

namespace shudu {

CellPosition MovedCell(CellPosition from, CursorMove move, int last_row, int last_column) {
  // std::clamp needs a low bound no higher than its high one, so a board without cells leaves
  // here.
  if (last_row < 1 || last_column < 1) return {1, 1};
  // The clamp comes before the step: from header row 0, kDown gives row 2 on a 9-row board.
  int row = std::clamp(from.row, 1, last_row);
  int column = std::clamp(from.column, 1, last_column);
  switch (move) {
    case CursorMove::kUp:
      row = std::max(row - 1, 1);
      break;
    case CursorMove::kDown:
      row = std::min(row + 1, last_row);
      break;
    case CursorMove::kLeft:
      column = std::max(column - 1, 1);
      break;
    case CursorMove::kRight:
      column = std::min(column + 1, last_column);
      break;
    case CursorMove::kRowStart:
      column = 1;
      break;
    case CursorMove::kRowEnd:
      column = last_column;
      break;
    case CursorMove::kBoardStart:
      row = 1;
      column = 1;
      break;
    case CursorMove::kBoardEnd:
      row = last_row;
      column = last_column;
      break;
    case CursorMove::kColumnTop:
      row = 1;
      break;
    case CursorMove::kColumnBottom:
      row = last_row;
      break;
  }
  return {row, column};
}

// Both corners are inclusive: (5, 2) and (3, 7) give rows 3 to 5, columns 2 to 7.
CellRange Span(CellPosition a, CellPosition b) {
  return {std::min(a.row, b.row), std::min(a.column, b.column), std::max(a.row, b.row),
          std::max(a.column, b.column)};
}

}  // namespace shudu
