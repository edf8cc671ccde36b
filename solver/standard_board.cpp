// Standard boards, and a board's lists as masks and back.
#include "solver/standard_board.h"

#include <cstring>

#include "solver/board_geometry.h"
#include "solver/search_paths.h"

namespace {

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
  for (int i = 0; i < board::kCells; ++i) {
    if (!IsStandardList(board.AtIndex(i).candidates)) return false;
  }
  return true;
}

void ReadMasks(const CellGrid& board, CellMasks& masks) {
  for (int i = 0; i < board::kCells; ++i) masks[i] = board.AtIndex(i).candidates.DigitMask();
}

BoardState PropagateMasks(CellMasks& masks) { return ActiveSearchPath().propagate_masks(masks); }

void WriteMasks(const CellMasks& masks, CellGrid& board) {
  for (int i = 0; i < board::kCells; ++i) {
    board.AtIndex(i).candidates = CandidateList::DigitsOf(masks[i]);
  }
}

void WriteSolution(const CellDigits& digits, CellGrid& board) {
  // [v]: the list [v], made once rather than 81 times.
  static constexpr std::array<CandidateList, 10> kLists = {
      CandidateList{}, {1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}};
  for (int i = 0; i < board::kCells; ++i) board.AtIndex(i).candidates = kLists[digits[i]];
}
