// Standard boards, and a board's lists as masks and back.
#include "solver/standard_board.h"

#include "solver/board_geometry.h"
#include "solver/search_paths.h"

bool IsStandardBoard(const CellGrid& board) {
  bool standard = true;
  for (int i = 0; i < board::kCells; ++i) standard &= board.AtIndex(i).candidates.IsAscendingDigits();
  return standard;
}

void ReadMasks(const CellGrid& board, CellMasks& masks) {
  for (int i = 0; i < board::kCells; ++i) masks[i] = board.AtIndex(i).candidates.DigitMask();
}

bool ReadStandardMasks(const CellGrid& board, CellMasks& masks) {
  bool standard = true;
  for (int i = 0; i < board::kCells; ++i) {
    const CandidateList& list = board.AtIndex(i).candidates;
    standard &= list.IsAscendingDigits();
    masks[i] = list.DigitMask();
  }
  return standard;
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
