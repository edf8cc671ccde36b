// The board's geometry, shared by every engine of the solver: cells numbered column-major,
//
//   cell i = 9 * (column - 1) + (row - 1),   column and row 1..9   ->   i 0..80
//
// (the order the rule's passes visit the cells and the order in which solutions are compared),
// the 27 units, and each cell's eight peers per unit in the order the rule visits them.
#pragma once

#include <array>
#include <cstdint>

namespace shudu {
namespace board {

inline constexpr int kCells = 81;

constexpr int CellIndex(int column, int row) { return (column - 1) * 9 + (row - 1); }
constexpr int ColumnOf(int cell) { return cell / 9 + 1; }
constexpr int RowOf(int cell) { return cell % 9 + 1; }
// Boxes 0..8, numbered column-major like the cells: box = 3 * box column + box row.
constexpr int BoxOf(int cell) { return cell / 27 * 3 + cell % 9 / 3; }

// A cell's units and peers. Unit numbers: rows 0..8, columns 9..17, boxes 18..26. The peers of
// each unit exclude the cell itself: the row's and the column's by increasing index, the box's
// column by column, which is the order of increasing index too.
using Peers = std::array<std::uint8_t, 8>;
struct CellUnits {
  std::uint8_t row, column, box;
  Peers row_peers, column_peers, box_peers;
};

constexpr std::array<CellUnits, kCells> MakeCellUnits() {
  std::array<CellUnits, kCells> units{};
  for (int i = 0; i < kCells; ++i) {
    CellUnits& cell = units[i];
    cell.row = static_cast<std::uint8_t>(RowOf(i) - 1);
    cell.column = static_cast<std::uint8_t>(9 + ColumnOf(i) - 1);
    cell.box = static_cast<std::uint8_t>(18 + BoxOf(i));
    int r = 0, c = 0, b = 0;
    for (int j = 0; j < kCells; ++j) {
      if (j == i) continue;
      if (RowOf(j) == RowOf(i)) cell.row_peers[r++] = static_cast<std::uint8_t>(j);
      if (ColumnOf(j) == ColumnOf(i)) cell.column_peers[c++] = static_cast<std::uint8_t>(j);
      if (BoxOf(j) == BoxOf(i)) cell.box_peers[b++] = static_cast<std::uint8_t>(j);
    }
  }
  return units;
}

inline constexpr std::array<CellUnits, kCells> kCellUnits = MakeCellUnits();

}  // namespace board
}  // namespace shudu
