// On a standard board a list is its digit mask read in ascending order, so the rule's steps
// become mask operations:
//
//   removal in a unit        L &= ~solved[unit]     (values of the unit's solved cells)
//   unit single on v = max   v not in the OR of the unit's eight other masks
//
// solved[] is kept in step with every cell that becomes solved, so a removal costs one
// operation instead of reading eight peers. The passes and their order are the rule's own:
// column-major, every call sees the changes made before it.
#include "solver/standard_propagation.h"

#include <array>
#include <bit>
#include <cstdint>

namespace {

using Mask = std::uint16_t;  // bit v for the digit v, 1..9

// Cells are numbered column-major, i = column * 9 + row (both from 0), as the passes visit them.
using Peers = std::array<std::uint8_t, 8>;
struct CellUnits {
  std::uint8_t row, column, box;  // unit numbers: rows 0..8, columns 9..17, boxes 18..26
  Peers row_peers, column_peers, box_peers;
};

constexpr std::array<CellUnits, 81> MakeCellUnits() {
  std::array<CellUnits, 81> units{};
  for (int i = 0; i < 81; ++i) {
    const int column = i / 9, row = i % 9;
    CellUnits& cell = units[i];
    cell.row = std::uint8_t(row);
    cell.column = std::uint8_t(9 + column);
    cell.box = std::uint8_t(18 + column / 3 * 3 + row / 3);
    int r = 0, c = 0, b = 0;
    for (int j = 0; j < 81; ++j) {
      if (j == i) continue;
      const int other_column = j / 9, other_row = j % 9;
      if (other_row == row) cell.row_peers[r++] = std::uint8_t(j);
      if (other_column == column) cell.column_peers[c++] = std::uint8_t(j);
      if (other_column / 3 == column / 3 && other_row / 3 == row / 3) {
        cell.box_peers[b++] = std::uint8_t(j);
      }
    }
  }
  return units;
}

constexpr std::array<CellUnits, 81> kCellUnits = MakeCellUnits();

// Exactly one digit: a solved cell. (std::popcount is a library call without -mpopcnt.)
constexpr bool IsSingle(Mask mask) { return mask != 0 && (mask & (mask - 1)) == 0; }

class MaskBoard {
 public:
  explicit MaskBoard(const CellGrid& board) {
    for (int i = 0; i < 81; ++i) {
      masks_[i] = board(i / 9 + 1, i % 9 + 1).candidates.DigitMask();
      if (IsSingle(masks_[i])) MarkSolved(i);
    }
  }

  // One call of the rule on cell i; true when its list changed.
  bool EliminateAt(int i) {
    const Mask entry = masks_[i];
    if (IsSingle(entry)) return false;
    const CellUnits& units = kCellUnits[i];
    const bool on_diagonal = units.column - 9 == units.row;
    Mask mask = entry;
    mask &= static_cast<Mask>(~solved_[units.row]);
    if (on_diagonal && IsUnitSingle(units.row_peers, mask)) return Change(i, LastOf(mask));
    mask &= static_cast<Mask>(~solved_[units.column]);
    if (on_diagonal && IsUnitSingle(units.column_peers, mask)) return Change(i, LastOf(mask));
    mask &= static_cast<Mask>(~solved_[units.box]);
    if (IsUnitSingle(units.box_peers, mask)) return Change(i, LastOf(mask));
    return mask != entry && Change(i, mask);
  }

  void WriteTo(CellGrid& board) const {
    for (int i = 0; i < 81; ++i) {
      CandidateList& list = board(i / 9 + 1, i % 9 + 1).candidates;
      if (list.DigitMask() != masks_[i]) list = CandidateList::DigitsOf(masks_[i]);
    }
  }

 private:
  static Mask LastOf(Mask mask) { return static_cast<Mask>(1u << (std::bit_width(mask) - 1u)); }

  // The list's last (largest) value is held by no other cell of the unit.
  bool IsUnitSingle(const Peers& peers, Mask mask) const {
    if (mask == 0) return false;
    Mask held = 0;
    for (const std::uint8_t peer : peers) held |= masks_[peer];
    return (held & LastOf(mask)) == 0;
  }

  bool Change(int i, Mask mask) {
    masks_[i] = mask;
    if (IsSingle(mask)) MarkSolved(i);
    return true;
  }

  void MarkSolved(int i) {
    const CellUnits& units = kCellUnits[i];
    solved_[units.row] |= masks_[i];
    solved_[units.column] |= masks_[i];
    solved_[units.box] |= masks_[i];
  }

  std::array<Mask, 81> masks_{};
  std::array<Mask, 27> solved_{};
};

}  // namespace

void PropagateStandardBoard(CellGrid& board) {
  MaskBoard masks(board);
  for (bool changed = true; changed;) {
    changed = false;
    for (int i = 0; i < 81; ++i) {
      if (masks.EliminateAt(i)) changed = true;
    }
  }
  masks.WriteTo(board);
}
