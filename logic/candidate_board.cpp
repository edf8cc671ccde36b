/*
 * Keeps a sudoku board as a value and a mask of open digits for each cell, next to fixed tables of
 * units and peers. Cells run from 0 to 80 in row order; units run from 0 to 26, rows first, then
 * columns, then boxes. A filled cell has an empty mask, so code that scans masks sees open cells
 * only. Place fills a cell and strikes its digit from the peers through the tables, which are
 * built on first use and then shared.
 */
#include "logic/candidate_board.h"

#include <bit>

namespace shudu {
namespace logic {

int CountBits(unsigned mask) { return std::popcount(mask); }
// Digit d is bit d - 1: for digits 3 and 5 the mask is binary 10100, with two trailing zeros,
// giving 3. The mask must not be empty, as the result would then be no digit.
int LowestDigit(Mask mask) { return std::countr_zero(static_cast<unsigned>(mask)) + 1; }

namespace {

Geometry MakeGeometry() {
  Geometry g{};
  // The next free place in each unit. Cells are visited in ascending order, so each unit lists its
  // cells in that order too.
  std::array<int, 27> filled{};
  for (int cell = 0; cell < 81; ++cell) {
    const int units[3] = {RowOf(cell), 9 + ColumnOf(cell), 18 + BoxOf(cell)};
    for (int k = 0; k < 3; ++k) {
      g.cell_units[cell][k] = static_cast<std::uint8_t>(units[k]);
      g.unit_cells[units[k]][filled[units[k]]++] = static_cast<std::uint8_t>(cell);
    }
  }
  for (int a = 0; a < 81; ++a) {
    int n = 0;
    for (int b = 0; b < 81; ++b) {
      // A cell sharing both a row and a box counts once, which gives 8 + 8 + 4 = 20 peers.
      const bool shares = a != b && (RowOf(a) == RowOf(b) || ColumnOf(a) == ColumnOf(b) ||
                                     BoxOf(a) == BoxOf(b));
      g.sees[a][b] = shares;
      if (shares) g.peers[a][n++] = static_cast<std::uint8_t>(b);
    }
  }
  return g;
}

std::array<CellSet, 81> MakePeerSets() {
  std::array<CellSet, 81> sets{};
  for (int cell = 0; cell < 81; ++cell) {
    for (int peer : Geo().peers[cell]) sets[cell].Add(peer);
  }
  return sets;
}

}  // namespace

const Geometry& Geo() {
  // The language runs this initialization once even when several solving threads arrive together;
  // afterwards the table is only read.
  static const Geometry geometry = MakeGeometry();
  return geometry;
}

const CellSet& PeerSet(int cell) {
  static const std::array<CellSet, 81> sets = MakePeerSets();
  return sets[cell];
}

std::string CellName(int cell) {
  return "r" + std::to_string(RowOf(cell) + 1) + "c" + std::to_string(ColumnOf(cell) + 1);
}

std::string UnitName(int unit) {
  static const char* const kinds[3] = {"row ", "column ", "box "};
  // Unit 13 gives 13 / 9 = 1 and 13 % 9 + 1 = 5, so "column 5".
  return kinds[unit / 9] + std::to_string(unit % 9 + 1);
}

CandidateBoard::CandidateBoard() {
  candidates_.fill(kAllDigits);
  values_.fill(0);
}

CandidateBoard CandidateBoard::FromGivens(const std::array<std::uint8_t, 81>& givens) {
  CandidateBoard board;
  for (int cell = 0; cell < 81; ++cell) {
    // Anything outside 1..9 leaves the cell open. Equal givens in one unit are both placed, and
    // HasContradiction reports them.
    if (givens[cell] >= 1 && givens[cell] <= 9) board.Place(cell, givens[cell]);
  }
  return board;
}

bool CandidateBoard::FromLine(std::string_view line, CandidateBoard& board) {
  // A short line leaves board untouched; in a longer one only the first 81 characters count.
  if (line.size() < 81) return false;
  std::array<std::uint8_t, 81> givens{};
  for (int cell = 0; cell < 81; ++cell) {
    const char c = line[cell];
    givens[cell] = c >= '1' && c <= '9' ? static_cast<std::uint8_t>(c - '0') : 0;
  }
  board = FromGivens(givens);
  return true;
}

CandidateBoard CandidateBoard::FromCellGrid(const CellGrid& grid) {
  CandidateBoard board;
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      const int cell = 9 * (row - 1) + (column - 1);
      // The list's mask holds digits as bits 1..9.
      const Mask mask = static_cast<Mask>(grid(column, row).candidates.DigitMask() >> 1);
      board.candidates_[cell] = mask;
      board.values_[cell] = 0;
    }
  }
  for (int cell = 0; cell < 81; ++cell) {
    const Mask mask = board.candidates_[cell];
    // Clearing the lowest bit leaves zero only for a single digit: 100 & 011 is 0, while 110 & 101
    // is 100. Such a cell becomes filled without Place, so its peers keep the digit if their lists
    // held it.
    if (mask != 0 && (mask & (mask - 1)) == 0) {
      board.values_[cell] = static_cast<std::uint8_t>(LowestDigit(mask));
      board.candidates_[cell] = 0;
    }
  }
  return board;
}

void CandidateBoard::Place(int cell, int digit) {
  values_[cell] = static_cast<std::uint8_t>(digit);
  candidates_[cell] = 0;
  const Mask keep = static_cast<Mask>(~Bit(digit));
  for (int peer : Geo().peers[cell]) candidates_[peer] &= keep;
}

bool CandidateBoard::Remove(int cell, int digit) {
  if (!Has(cell, digit)) return false;
  candidates_[cell] &= static_cast<Mask>(~Bit(digit));
  return true;
}

// Bit k stands for the unit's k-th cell, counted from 0, not for a board cell: candidates in the
// first and fourth cells give binary 1001.
unsigned CandidateBoard::Positions(int unit, int digit) const {
  unsigned positions = 0;
  const Mask bit = Bit(digit);
  const auto& cells = Geo().unit_cells[unit];
  for (int k = 0; k < 9; ++k) {
    if (candidates_[cells[k]] & bit) positions |= 1u << k;
  }
  return positions;
}

Mask CandidateBoard::PlacedIn(int unit) const {
  Mask placed = 0;
  for (int cell : Geo().unit_cells[unit]) {
    if (values_[cell]) placed |= Bit(values_[cell]);
  }
  return placed;
}

// Tells only that every cell is filled; repeated digits are found by HasContradiction.
bool CandidateBoard::IsSolved() const {
  for (std::uint8_t value : values_) {
    if (value == 0) return false;
  }
  return true;
}

bool CandidateBoard::HasContradiction() const {
  for (int cell = 0; cell < 81; ++cell) {
    if (values_[cell] == 0 && candidates_[cell] == 0) return true;
  }
  for (int unit = 0; unit < 27; ++unit) {
    Mask placed = 0, possible = 0;
    for (int cell : Geo().unit_cells[unit]) {
      if (values_[cell]) {
        if (placed & Bit(values_[cell])) return true;
        placed |= Bit(values_[cell]);
      }
      possible |= candidates_[cell];
    }
    // Each digit must be placed in the unit or still be possible there; one missing from both has
    // nowhere to go.
    if ((placed | possible) != kAllDigits) return true;
  }
  return false;
}

// FromLine reads the dots back as open cells, but candidates taken out with Remove are not
// recorded in the line.
std::string CandidateBoard::ValuesLine() const {
  std::string line(81, '.');
  for (int cell = 0; cell < 81; ++cell) {
    if (values_[cell]) line[cell] = static_cast<char>('0' + values_[cell]);
  }
  return line;
}

}  // namespace logic
}  // namespace shudu
