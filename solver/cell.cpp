// Candidate lists and the board: inline storage with checked 1-based access.
#include "solver/cell.h"

#include <string>

#include "platform/fatal.h"

CandidateList::CandidateList(std::initializer_list<std::int32_t> values) {
  for (std::int32_t value : values) Append(value);
}

CandidateList CandidateList::AllDigits() {
  return CandidateList{1, 2, 3, 4, 5, 6, 7, 8, 9};
}

std::int32_t CandidateList::At(int position) const {
  if (position < 1 || position > size_) {
    FatalError("candidate list: position " + std::to_string(position) + " outside 1.." +
               std::to_string(size_));
  }
  return values_[position - 1];
}

void CandidateList::Append(std::int32_t value) {
  if (size_ == kCapacity) {
    FatalError("candidate list: more than " + std::to_string(kCapacity) + " values");
  }
  values_[size_++] = value;
  mask_ |= BitOf(value);
}

bool CandidateList::Contains(std::int32_t value) const {
  if (const std::uint16_t bit = BitOf(value)) return (mask_ & bit) != 0;
  for (std::int32_t held : *this) {
    if (held == value) return true;
  }
  return false;
}

bool CandidateList::RemoveFirst(std::int32_t value) {
  const std::uint16_t bit = BitOf(value);
  // A digit the mask lacks cannot be found by the scan either.
  if (bit != 0 && (mask_ & bit) == 0) return false;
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
  for (Cell& cell : cells_) cell.candidates = CandidateList{0};
}

void CellGrid::IndexOutside(int column, int row) {
  FatalError("board: cell (" + std::to_string(column) + ", " + std::to_string(row) +
             ") outside 1..9");
}
