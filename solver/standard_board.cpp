// Standard boards, and a board's lists as masks and back.
#include "solver/standard_board.h"

#include <cstring>
#include <type_traits>

#include "solver/board_geometry.h"
#include "solver/search_paths.h"

namespace shudu {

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

namespace {

// The list becomes a copy of one from a table, byte for byte: as one block the copy is three
// moves, where the compiler copies the members of a list one by one.
void CopyList(const CandidateList& from, CandidateList& to) {
  static_assert(std::is_trivially_copyable_v<CandidateList>);
  std::memcpy(static_cast<void*>(&to), &from, sizeof to);
}

}  // namespace

void WriteMasks(const CellMasks& masks, CellGrid& board) {
  for (int i = 0; i < board::kCells; ++i) {
    CopyList(candidate_lists::kDigitLists[(masks[i] & CandidateList::kDigitBits) >> 1],
             board.AtIndex(i).candidates);
  }
}

void WriteSolution(const CellDigits& digits, CellGrid& board) {
  // [v]: the list [v], made once rather than 81 times.
  static constexpr std::array<CandidateList, 10> kLists = {
      CandidateList{}, {1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}};
  for (int i = 0; i < board::kCells; ++i) CopyList(kLists[digits[i]], board.AtIndex(i).candidates);
}

}  // namespace shudu
