// On a standard board a list is its digit mask read in ascending order, so the rule's steps
// become mask operations:
//
//   removal in a unit        L &= ~solved[unit]     (values of the unit's solved cells)
//   unit single on v = max   v not in the OR of the unit's eight other masks
//
// solved[] is kept in step with every cell that becomes solved, so a removal costs one
// operation instead of reading eight peers. The passes and their order are the rule's own:
// column-major, every call sees the changes made before it.
//
// The loops over a unit's eight peers and over a list's values carry `#pragma GCC unroll`: GCC
// leaves them rolled at -O2, and they run for every cell of every pass.
#include "solver/standard_board.h"

#include <bit>
#include <cstring>

#include "solver/board_geometry.h"

namespace {

using Mask = std::uint16_t;  // bit v for the digit v, 1..9
using board::kCellUnits;

class MaskBoard {
 public:
  explicit MaskBoard(CellMasks& masks) : masks_(masks) {
    for (int i = 0; i < board::kCells; ++i) {
      if (IsSolvedMask(masks_[i])) MarkSolved(i);
    }
  }

  // One call of the rule on cell i; true when its list changed.
  bool NarrowCell(int i) {
    const Mask entry = masks_[i];
    if (IsSolvedMask(entry)) return false;
    const board::CellUnits& units = kCellUnits[i];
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

 private:
  static Mask LastOf(Mask mask) { return static_cast<Mask>(1u << (std::bit_width(mask) - 1u)); }

  // The list's last (largest) value is held by no other cell of the unit.
  bool IsUnitSingle(const board::Peers& peers, Mask mask) const {
    if (mask == 0) return false;
    Mask held = 0;
    #pragma GCC unroll 8
    for (const std::uint8_t peer : peers) held |= masks_[peer];
    return (held & LastOf(mask)) == 0;
  }

  bool Change(int i, Mask mask) {
    masks_[i] = mask;
    if (IsSolvedMask(mask)) MarkSolved(i);
    return true;
  }

  void MarkSolved(int i) {
    const board::CellUnits& units = kCellUnits[i];
    solved_[units.row] |= masks_[i];
    solved_[units.column] |= masks_[i];
    solved_[units.box] |= masks_[i];
  }

  CellMasks& masks_;
  std::array<Mask, 27> solved_{};
};

// Nine values strictly ascending within 1..9 can only be 1, 2, ..., 9: the list of every open
// cell of a board as read, tested as one block.
constexpr std::array<std::int32_t, CandidateList::kCapacity> kAllDigits = {1, 2, 3, 4, 5,
                                                                          6, 7, 8, 9};

// The values strictly ascending within 1..9.
bool IsStandardList(const CandidateList& list) {
  if (list.Size() == CandidateList::kCapacity) {
    return std::memcmp(list.begin(), kAllDigits.data(), sizeof kAllDigits) == 0;
  }
  // One value is ascending by itself, so one test covers solved and open cells.
  std::int32_t previous = 0;
  #pragma GCC unroll 9
  for (const std::int32_t value : list) {
    if (value <= previous || value > 9) return false;
    previous = value;
  }
  return true;
}

}  // namespace

bool IsStandardBoard(const CellGrid& board) {
  CellMasks masks;
  return ReadStandardMasks(board, masks);
}

bool ReadStandardMasks(const CellGrid& board, CellMasks& masks) {
  int i = 0;
  for (int column = 1; column <= 9; ++column) {
    for (int row = 1; row <= 9; ++row, ++i) {
      const CandidateList& list = board(column, row).candidates;
      if (!IsStandardList(list)) return false;
      masks[i] = list.DigitMask();
    }
  }
  return true;
}

void PropagateMasks(CellMasks& masks) {
  MaskBoard rule(masks);
  for (bool changed = true; changed;) {
    changed = false;
    for (int i = 0; i < board::kCells; ++i) {
      if (rule.NarrowCell(i)) changed = true;
    }
  }
}

void WriteMasks(const CellMasks& masks, CellGrid& board) {
  int i = 0;
  for (int column = 1; column <= 9; ++column) {
    for (int row = 1; row <= 9; ++row, ++i) {
      CandidateList& list = board(column, row).candidates;
      if (list.DigitMask() != masks[i]) list = CandidateList::DigitsOf(masks[i]);
    }
  }
}

BoardState StateOf(const CellMasks& masks) {
  // Bit v of a unit's mask: some solved cell of the unit already holds v.
  std::array<Mask, 27> seen{};
  bool solved = true;
  for (int i = 0; i < board::kCells; ++i) {
    const Mask mask = masks[i];
    if (mask == 0) return BoardState::kContradictory;
    if (!IsSolvedMask(mask)) {
      solved = false;
      continue;
    }
    const board::CellUnits& units = kCellUnits[i];
    if ((seen[units.row] | seen[units.column] | seen[units.box]) & mask) {
      return BoardState::kContradictory;
    }
    seen[units.row] |= mask;
    seen[units.column] |= mask;
    seen[units.box] |= mask;
  }
  return solved ? BoardState::kSolved : BoardState::kOpen;
}
