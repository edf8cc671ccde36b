// Candidate lists and the board: inline storage with checked 1-based access.
#include "solver/cell.h"

#include <string>

#include "platform/fatal.h"

namespace shudu {

CandidateList CandidateList::AllDigits() {
  static constexpr CandidateList kAll{1, 2, 3, 4, 5, 6, 7, 8, 9};
  return kAll;
}

void CandidateList::PositionOutside(int position) const {
  FatalError("candidate list: position " + std::to_string(position) + " outside 1.." +
             std::to_string(size_));
}

void CandidateList::Full() {
  FatalError("candidate list: more than " + std::to_string(kCapacity) + " values");
}

bool CandidateList::RemoveHeld(std::int32_t value) {
  const std::uint16_t bit = BitOf(value);
  int found = 0;
  while (found < size_ && values_[found] != value) ++found;
  if (found == size_) return false;
  // Repeats are allowed: the digit stays in the mask while a later copy of it is left.
  bool still_held = false;
  for (int i = found + 1; i < size_; ++i) {
    values_[i - 1] = values_[i];
    still_held |= values_[i] == value;
  }
  --size_;
  if (!still_held) mask_ &= static_cast<std::uint16_t>(~bit);
  // Taking a value out of an ascending list leaves it ascending; any other may become so.
  if (!ascending_digits_) {
    ascending_digits_ = true;
    for (int i = 0; i < size_; ++i) {
      ascending_digits_ &= BitOf(values_[i]) != 0 && (i == 0 || values_[i - 1] < values_[i]);
    }
  }
  return true;
}

bool CandidateList::operator==(const CandidateList& other) const {
  if (size_ != other.size_) return false;
  for (int i = 0; i < size_; ++i) {
    if (values_[i] != other.values_[i]) return false;
  }
  return true;
}

CellGrid::CellGrid() {
  // Copied as one block from a fresh grid made once: filled cell by cell, a grid cost more
  // than the fast search's solve of an easy puzzle.
  static constexpr std::array<Cell, 81> kFresh = [] {
    std::array<Cell, 81> cells{};
    cells.fill(Cell{CandidateList{0}});
    return cells;
  }();
  cells_ = kFresh;
}

void CellGrid::IndexOutside(int column, int row) {
  FatalError("board: cell (" + std::to_string(column) + ", " + std::to_string(row) +
             ") outside 1..9");
}

void CellGrid::CellOutside(int cell) {
  FatalError("board: cell index " + std::to_string(cell) + " outside 0..80");
}

}  // namespace shudu
