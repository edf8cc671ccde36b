// The board the human techniques reason on: for each of the 81 cells its value (0 while open)
// and, while open, the digits still possible there. Cells are numbered in reading order,
//
//   cell = 9 * (row - 1) + (column - 1),   row and column 1..9   ->   cell 0..80,
//
// the order a person reads steps in (r1c1, r1c2, ...). Units: rows 0..8, columns 9..17,
// boxes 18..26 (boxes in reading order). A digit d is bit d - 1 of a mask.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "solver/cell.h"

namespace shudu {
namespace logic {

using Mask = std::uint16_t;
inline constexpr Mask kAllDigits = 0x1FF;
constexpr Mask Bit(int digit) { return static_cast<Mask>(1u << (digit - 1)); }
int CountBits(unsigned mask);
// The lowest digit of a non-empty mask.
int LowestDigit(Mask mask);

constexpr int RowOf(int cell) { return cell / 9; }
constexpr int ColumnOf(int cell) { return cell % 9; }
constexpr int BoxOf(int cell) { return cell / 27 * 3 + cell % 9 / 3; }

struct Geometry {
  std::array<std::array<std::uint8_t, 9>, 27> unit_cells;   // each unit's cells, ascending
  std::array<std::array<std::uint8_t, 3>, 81> cell_units;   // row, column, box unit
  std::array<std::array<std::uint8_t, 20>, 81> peers;       // the cells that see a cell
  std::array<std::array<bool, 81>, 81> sees;                // distinct cells sharing a unit
};
const Geometry& Geo();
inline bool Sees(int a, int b) { return Geo().sees[a][b]; }
inline const std::array<std::uint8_t, 9>& UnitCells(int unit) { return Geo().unit_cells[unit]; }

// "r3c5", "row 3", "column 5", "box 2".
std::string CellName(int cell);
std::string UnitName(int unit);

// A set of cells as a bit set of 81, for "every cell that sees all of these".
struct CellSet {
  std::uint64_t low = 0, high = 0;  // cells 0..63, 64..80
  void Add(int cell) { (cell < 64 ? low : high) |= std::uint64_t{1} << (cell & 63); }
  bool Has(int cell) const { return ((cell < 64 ? low : high) >> (cell & 63)) & 1; }
  bool Empty() const { return low == 0 && high == 0; }
  CellSet operator&(const CellSet& o) const { return {low & o.low, high & o.high}; }
  CellSet operator|(const CellSet& o) const { return {low | o.low, high | o.high}; }
  bool operator==(const CellSet&) const = default;
};
// The peers of a cell as a set.
const CellSet& PeerSet(int cell);

class CandidateBoard {
 public:
  // An empty board: every cell open with all nine digits.
  CandidateBoard();
  // The board of givens: each given placed, its digit removed from its peers.
  static CandidateBoard FromGivens(const std::array<std::uint8_t, 81>& givens);
  // From an 81-character line: '1'..'9' a given, anything else an open cell. False when the
  // line is shorter than 81 characters.
  static bool FromLine(std::string_view line, CandidateBoard& board);
  // From the solver's lists (column-major CellGrid): a cell with one digit is placed, a
  // cell with several keeps those digits as its candidates.
  static CandidateBoard FromCellGrid(const CellGrid& grid);

  int Value(int cell) const { return values_[cell]; }
  Mask Candidates(int cell) const { return candidates_[cell]; }
  bool Has(int cell, int digit) const { return (candidates_[cell] & Bit(digit)) != 0; }
  bool IsOpen(int cell) const { return values_[cell] == 0; }

  // Places a digit and removes it from the peers' candidates.
  void Place(int cell, int digit);
  // Removes one candidate; true when it was there.
  bool Remove(int cell, int digit);
  // Bit per cell of unit: which of its cells still hold digit as a candidate.
  unsigned Positions(int unit, int digit) const;
  // The digits already placed in a unit.
  Mask PlacedIn(int unit) const;

  bool IsSolved() const;
  // An open cell without candidates, or a digit neither placed in a unit nor possible there.
  bool HasContradiction() const;
  // The 81 values as digits ('.' for an open cell).
  std::string ValuesLine() const;

  bool operator==(const CandidateBoard&) const = default;

 private:
  std::array<Mask, 81> candidates_;
  std::array<std::uint8_t, 81> values_;
};

}  // namespace logic
}  // namespace shudu
