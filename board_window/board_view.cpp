// The board's looks, and the two ways between the grid's texts and a candidate board.
#include "board_window/board_view.h"

#include <cstdint>
#include <optional>
#include <string>

#include "platform/text.h"
#include "puzzle_formats/givens.h"

namespace shudu {
namespace {

constexpr int kBoardSize = 9;
constexpr int kLastRow = 9;
constexpr int kLastColumn = 9;

constexpr Rgb kTextBlue{0, 0, 255};
constexpr Rgb kDarkBox{109, 188, 232};
constexpr Rgb kLightBox{174, 218, 242};
constexpr int kFontHeight = 45;
constexpr int kCentred = 2;

}  // namespace

void SetUpBoard(GridModel& grid) {
  grid.SetGridRows(10);
  for (int i = 1; i <= kBoardSize; ++i) grid.SetCellText(i, 0, DecimalText(i));
  StyleBoard(grid);
}

void StyleBoard(GridModel& grid) {
  grid.SetRangeTextColour(0, 0, kLastRow, kLastColumn, kTextBlue);
  grid.SetRangeFontHeight(0, 0, kLastRow, kLastColumn, kFontHeight);
  grid.SetRangeAlignment(0, 0, kLastRow, kLastColumn, kCentred);
  // Box columns outer, box rows inner. Corner and centre boxes are dark, edge boxes light; the
  // headers keep their white.
  for (int box_column = 0; box_column < 3; ++box_column) {
    for (int box_row = 0; box_row < 3; ++box_row) {
      const int row1 = 3 * box_row + 1;
      const int column1 = 3 * box_column + 1;
      const bool dark = (box_row + box_column) % 2 == 0;
      grid.SetRangeBackColour(row1, column1, row1 + 2, column1 + 2, dark ? kDarkBox : kLightBox);
    }
  }
}

Givens BoardFromGrid(const GridModel& grid) {
  Givens givens;
  for (int column = 1; column <= kBoardSize; ++column) {
    for (int row = 1; row <= kBoardSize; ++row) {
      givens(column, row) = GivenOfText(grid.GetCellText(row, column));
    }
  }
  return givens;
}

void ShowCandidates(GridModel& grid, const CellGrid& board) {
  for (int column = 1; column <= kBoardSize; ++column) {
    for (int row = 1; row <= kBoardSize; ++row) {
      grid.SetCellText(row, column, CandidatesCellText(board(column, row).candidates));
    }
  }
  grid.RepaintGrid();
}

}  // namespace shudu
