// The solver's picture of a board: for each of the 81 cells an ordered list of the values it
// may still take. Lists hold at most nine values inline, so a board is a plain value of about
// 3 KB and copying it is a deep copy with no allocation.
//
//   CellGrid:  cells (column x, row y), both 1..9, stored column-major:
//              [x1y1 x1y2 .. x1y9][x2y1 ..] .. [x9y1 .. x9y9]
//   Cell:      candidates = CandidateList { values[0..size), digit mask }
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "solver/board_geometry.h"

namespace shudu {

// An ordered list of up to nine 32-bit values, in the order they are tried and shown. Values
// are compared for equality only; repeats and values outside 1..9 are allowed. A bit mask of
// the digits 1..9 that the list holds is kept in step, so that asking for a digit is one test,
// and so is whether the values are strictly ascending within 1..9, which the search asks of
// every list of a board before each solve.
class CandidateList {
 public:
  static constexpr int kCapacity = 9;
  static constexpr std::uint16_t kDigitBits = 0x3FE;  // the mask bits of the digits 1..9

  constexpr CandidateList() = default;
  constexpr CandidateList(std::initializer_list<std::int32_t> values) {  // more than nine: fatal
    for (std::int32_t value : values) Append(value);
  }
  static CandidateList AllDigits();                            // [1, 2, ..., 9]
  // The digits whose bits (1..9) are set in mask, ascending; other bits are ignored. Inline,
  // from a table: the rule's passes on masks write a board's lists this way.
  static CandidateList DigitsOf(std::uint16_t mask);

  int Size() const { return size_; }
  bool IsEmpty() const { return size_ == 0; }
  // The value at position 1..Size(); any other position is a fatal error.
  constexpr std::int32_t At(int position) const {
    if (position < 1 || position > size_) PositionOutside(position);
    return values_[position - 1];
  }
  // Appends at the end; a tenth value is a fatal error.
  constexpr void Append(std::int32_t value) {
    if (size_ == kCapacity) Full();
    ascending_digits_ &= BitOf(value) != 0 && (size_ == 0 || values_[size_ - 1] < value);
    values_[size_++] = value;
    mask_ |= BitOf(value);
  }
  bool Contains(std::int32_t value) const {
    if (const std::uint16_t bit = BitOf(value)) return (mask_ & bit) != 0;
    for (std::int32_t held : *this) {
      if (held == value) return true;
    }
    return false;
  }
  // Removes the first element equal to value, keeping the order of the others.
  bool RemoveFirst(std::int32_t value) {
    // A digit the mask lacks cannot be found by the scan either: the common, cheap answer.
    if (const std::uint16_t bit = BitOf(value); bit != 0 && (mask_ & bit) == 0) return false;
    return RemoveHeld(value);
  }
  // Bit v (1..9) set when the list holds the digit v.
  std::uint16_t DigitMask() const { return mask_; }
  // The values are strictly ascending within 1..9 (the empty list too): the list is that of
  // its digit mask's digits in ascending order.
  bool IsAscendingDigits() const { return ascending_digits_; }

  const std::int32_t* begin() const { return values_.data(); }
  const std::int32_t* end() const { return values_.data() + size_; }

  bool operator==(const CandidateList& other) const;

 private:
  static constexpr std::uint16_t BitOf(std::int32_t value) {
    return value >= 1 && value <= 9 ? static_cast<std::uint16_t>(1u << value) : 0;
  }
  bool RemoveHeld(std::int32_t value);
  [[noreturn]] void PositionOutside(int position) const;
  [[noreturn]] static void Full();
  std::array<std::int32_t, kCapacity> values_{};
  std::uint8_t size_ = 0;
  // Kept in step like the mask; in the padding after size_, so a list is no larger for it.
  bool ascending_digits_ = true;
  std::uint16_t mask_ = 0;
};

namespace candidate_lists {

// [m]: the list of the digits whose bits are set in 2 * m, ascending; every mask of 1..9 once.
constexpr std::array<CandidateList, 512> MakeDigitLists() {
  std::array<CandidateList, 512> lists{};
  for (unsigned m = 0; m < 512; ++m) {
    for (std::int32_t digit = 1; digit <= 9; ++digit) {
      if (m & (1u << (digit - 1))) lists[m].Append(digit);
    }
  }
  return lists;
}

inline constexpr std::array<CandidateList, 512> kDigitLists = MakeDigitLists();

}  // namespace candidate_lists

inline CandidateList CandidateList::DigitsOf(std::uint16_t mask) {
  return candidate_lists::kDigitLists[(mask & kDigitBits) >> 1];
}

struct Cell {
  CandidateList candidates;
  bool operator==(const Cell&) const = default;
};

// A 9x9 board indexed (column, row), each from 1 to 9; an index outside is a fatal error.
// A fresh grid holds the one-element list [0] in every cell.
class CellGrid {
 public:
  CellGrid();
  Cell& operator()(int column, int row) { return cells_[Index(column, row)]; }
  const Cell& operator()(int column, int row) const { return cells_[Index(column, row)]; }
  // The same cells by their index 0..80, board::CellIndex(column, row); another is fatal.
  Cell& AtIndex(int cell) { return cells_[Checked(cell)]; }
  const Cell& AtIndex(int cell) const { return cells_[Checked(cell)]; }
  bool operator==(const CellGrid&) const = default;

 private:
  // Inline, so that the check costs a compare on the rule's many peer reads.
  static int Index(int column, int row) {
    if (column < 1 || column > 9 || row < 1 || row > 9) IndexOutside(column, row);
    return board::CellIndex(column, row);
  }
  static int Checked(int cell) {
    if (cell < 0 || cell >= board::kCells) CellOutside(cell);
    return cell;
  }
  [[noreturn]] static void IndexOutside(int column, int row);
  [[noreturn]] static void CellOutside(int cell);
  std::array<Cell, 81> cells_;
};

}  // namespace shudu
