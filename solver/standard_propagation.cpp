// On a standard board a list is its digit mask read in ascending order, so the rule's steps
// become mask operations:
//
//   removal in a unit        L &= ~solved[unit]      (values of the unit's solved cells)
//   unit single on v = max   no peer holds v  <=>   count[unit][v] == (L at entry holds v)
//
// solved[] and count[] (how many cells of a unit hold each digit) are kept in step with every
// change, so each call costs a few operations instead of reading its 24 peers. The passes and
// their order are the rule's own: column-major, every call sees the changes made before it.
#include "solver/standard_propagation.h"

#include <array>
#include <bit>
#include <cstdint>

namespace {

using Mask = std::uint16_t;  // bit v for the digit v, 1..9

struct CellUnits {
  std::uint8_t row, column, box;  // unit numbers: rows 0..8, columns 9..17, boxes 18..26
};

constexpr std::array<CellUnits, 81> MakeCellUnits() {
  std::array<CellUnits, 81> units{};
  for (int column = 0; column < 9; ++column) {
    for (int row = 0; row < 9; ++row) {
      units[column * 9 + row] = {std::uint8_t(row), std::uint8_t(9 + column),
                                 std::uint8_t(18 + column / 3 * 3 + row / 3)};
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
      Count(i, masks_[i], +1);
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
    if (on_diagonal && IsUnitSingle(units.row, mask, entry)) return Change(i, entry, LastOf(mask));
    mask &= static_cast<Mask>(~solved_[units.column]);
    if (on_diagonal && IsUnitSingle(units.column, mask, entry)) {
      return Change(i, entry, LastOf(mask));
    }
    mask &= static_cast<Mask>(~solved_[units.box]);
    if (IsUnitSingle(units.box, mask, entry)) return Change(i, entry, LastOf(mask));
    return mask != entry && Change(i, entry, mask);
  }

  void WriteTo(CellGrid& board) const {
    for (int i = 0; i < 81; ++i) {
      CandidateList& list = board(i / 9 + 1, i % 9 + 1).candidates;
      if (list.DigitMask() == masks_[i]) continue;
      CandidateList digits;
      for (int v = 1; v <= 9; ++v) {
        if (masks_[i] >> v & 1) digits.Append(v);
      }
      list = digits;
    }
  }

 private:
  static Mask LastOf(Mask mask) { return static_cast<Mask>(1u << (std::bit_width(mask) - 1u)); }

  // The list's last (largest) value is held by no other cell of the unit. The counts still
  // hold the cell's list as it was at entry.
  bool IsUnitSingle(int unit, Mask mask, Mask entry) const {
    if (mask == 0) return false;
    const int v = std::bit_width(mask) - 1;
    return count_[unit][v] == (entry >> v & 1);
  }

  bool Change(int i, Mask entry, Mask mask) {
    masks_[i] = mask;
    Count(i, static_cast<Mask>(entry & ~mask), -1);
    if (IsSingle(mask)) MarkSolved(i);
    return true;
  }

  void Count(int i, Mask digits, int delta) {
    const CellUnits& units = kCellUnits[i];
    for (; digits != 0; digits &= static_cast<Mask>(digits - 1)) {
      const int v = std::countr_zero(digits);
      count_[units.row][v] += delta;
      count_[units.column][v] += delta;
      count_[units.box][v] += delta;
    }
  }

  void MarkSolved(int i) {
    const CellUnits& units = kCellUnits[i];
    solved_[units.row] |= masks_[i];
    solved_[units.column] |= masks_[i];
    solved_[units.box] |= masks_[i];
  }

  std::array<Mask, 81> masks_{};
  std::array<Mask, 27> solved_{};
  std::array<std::array<std::int8_t, 10>, 27> count_{};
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
