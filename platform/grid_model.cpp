// The board grid as a plain value, with the rules of its operations.
#include "platform/grid_model.h"

#include <cstddef>
#include <utility>

#include "platform/fatal.h"

namespace shudu {

// Cells live in one row-major vector of rows_ * kColumns elements, so row 2, column 3 is element
// 23. Single-cell writers check the coordinates, change the cell and then tell the listener, if
// one is set, so that a view finds the new state through Look. The range setters share ForRange,
// which reports one repaint for the whole block.
GridModel::GridModel() : cells_(static_cast<std::size_t>(kDefaultRows) * kColumns) {}

bool GridModel::Contains(int row, int column) const {
  return row >= 0 && row < rows_ && column >= 0 && column < kColumns;
}

bool GridModel::IsBoardCell(int row, int column) const {
  return Contains(row, column) && row >= 1 && column >= 1;
}

void GridModel::SetCellText(int row, int column, const std::string& text) {
  // At does no bounds check: without this test, row 0, column 10 would land on row 1, column 0.
  if (!Contains(row, column)) return;
  At(row, column).text = text;
  if (listener_) listener_->CellChanged(row, column);
}

void GridModel::SetCellText(int row, int column, std::string&& text) {
  // Checked before the move, so a caller's string keeps its text when the cell is outside the
  // grid.
  if (!Contains(row, column)) return;
  At(row, column).text = std::move(text);
  if (listener_) listener_->CellChanged(row, column);
}

std::string GridModel::GetCellText(int row, int column) const {
  if (!Contains(row, column)) return {};
  return Look(row, column).text;
}

template <typename Apply>
void GridModel::ForRange(int row1, int column1, int row2, int column2, Apply apply) {
  // The end is lowered first, so a range that runs past the grid still covers what is inside.
  if (row2 > rows_ - 1) row2 = rows_ - 1;
  if (column2 > kColumns - 1) column2 = kColumns - 1;
  if (row1 < 0 || column1 < 0 || row2 < 0 || column2 < 0) return;
  // A start past the grid stops here too: with 10 rows, rows 12 to 15 have become 12 to 9, and
  // nothing is changed or repainted.
  if (row1 > row2 || column1 > column2) return;
  if (!Contains(row1, column1) || !Contains(row2, column2)) return;
  for (int row = row1; row <= row2; ++row) {
    for (int column = column1; column <= column2; ++column) apply(At(row, column));
  }
  if (listener_) listener_->RepaintAll();
}

void GridModel::SetRangeTextColour(int row1, int column1, int row2, int column2, Rgb colour) {
  ForRange(row1, column1, row2, column2,
           [&](GridCellLook& cell) { cell.text_colour = colour; });
}

void GridModel::SetRangeFontHeight(int row1, int column1, int row2, int column2, int height) {
  ForRange(row1, column1, row2, column2,
           [&](GridCellLook& cell) { cell.font_height = height; });
}

void GridModel::SetRangeAlignment(int row1, int column1, int row2, int column2, int code) {
  HorizontalAlignment alignment = HorizontalAlignment::kLeft;
  if (code == 2) alignment = HorizontalAlignment::kCentre;
  if (code == 3) alignment = HorizontalAlignment::kRight;
  ForRange(row1, column1, row2, column2,
           [&](GridCellLook& cell) { cell.alignment = alignment; });
}

void GridModel::SetRangeBackColour(int row1, int column1, int row2, int column2, Rgb colour) {
  ForRange(row1, column1, row2, column2,
           [&](GridCellLook& cell) { cell.background = colour; });
}

void GridModel::SetGridRows(int count) {
  if (count <= 0) return;
  if (listener_) listener_->RowsAboutToChange();
  // The column count is fixed, so surviving cells keep their row and column: going from 10 to 12
  // rows appends 20 default cells, going to 8 drops the last 20. References obtained from Look may
  // dangle afterwards.
  cells_.resize(static_cast<std::size_t>(count) * kColumns);
  rows_ = count;
  if (listener_) listener_->RowsChanged();
}

void GridModel::RepaintGrid() {
  if (listener_) listener_->RepaintAll();
}

void GridModel::SetCellSmallDigits(int row, int column, std::uint16_t digits) {
  // The board test must come first, as it keeps At within the vector. An equal value ends the call
  // without a repaint.
  if (!IsBoardCell(row, column) || At(row, column).small_digits == digits) return;
  At(row, column).small_digits = digits;
  if (listener_) listener_->CellChanged(row, column);
}

void GridModel::SetCellMark(int row, int column, CellMark mark) {
  if (!IsBoardCell(row, column) || At(row, column).mark == mark) return;
  At(row, column).mark = mark;
  if (listener_) listener_->CellChanged(row, column);
}

// One repaint for the whole board, and none when nothing was marked.
void GridModel::ClearMarks() {
  bool changed = false;
  for (GridCellLook& cell : cells_) {
    // Must be worked out before the two resets below, which wipe what it looks at.
    changed = changed || cell.small_digits != 0 || cell.mark != CellMark::kNone;
    cell.small_digits = 0;
    cell.mark = CellMark::kNone;
  }
  if (changed && listener_) listener_->RepaintAll();
}

// Unlike SetCellText, this refuses header cells, and the result tells the view whether the edit
// was taken.
bool GridModel::EditCellText(int row, int column, const std::string& text) {
  if (!IsBoardCell(row, column)) return false;
  At(row, column).text = text;
  if (listener_) listener_->CellChanged(row, column);
  return true;
}

const GridCellLook& GridModel::Look(int row, int column) const {
  // GetCellText answers a position outside the grid with an empty string; here it is a fatal
  // error, so callers check Contains first.
  if (!Contains(row, column)) {
    FatalError("grid cell (" + std::to_string(row) + ", " + std::to_string(column) +
               ") lies outside the grid");
  }
  return cells_[static_cast<std::size_t>(row) * kColumns + static_cast<std::size_t>(column)];
}

}  // namespace shudu
