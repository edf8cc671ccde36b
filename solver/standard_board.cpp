// Standard boards, and a board's lists as masks and back.
#include "solver/standard_board.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "solver/board_geometry.h"
#include "solver/search_paths.h"

namespace shudu {
namespace {

// The values strictly ascending within 1..9: the list of its own digit mask's digits in
// ascending order, value for value and as long (a repeat or a value outside 1..9 leaves the
// mask with fewer digits than the list has values). Tested without a branch, as the boards
// mix solved and open cells at random places and a branch on either would be mispredicted.
bool IsStandardList(const CandidateList& list) {
  const CandidateList& ascending =
      candidate_lists::kDigitLists[(list.DigitMask() & CandidateList::kDigitBits) >> 1];
  const std::int32_t* values = list.begin();
  const std::int32_t* wanted = ascending.begin();
  unsigned equal;  // bit i: value i is the one wanted there
#ifdef __SSE2__
  const auto equal_four = [&](int first) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + first));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(wanted + first));
    return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(a, b))));
  };
  equal = equal_four(0) | equal_four(4) << 4;
#else
  equal = 0;
  for (int i = 0; i < 8; ++i) equal |= static_cast<unsigned>(values[i] == wanted[i]) << i;
#endif
  equal |= static_cast<unsigned>(values[8] == wanted[8]) << 8;
  // Every list holds nine values in place, those past its size unused.
  const unsigned needed = (1u << list.Size()) - 1;
  return (ascending.Size() == list.Size()) & ((equal & needed) == needed);
}

}  // namespace

bool IsStandardBoard(const CellGrid& board) {
  bool standard = true;
  for (int i = 0; i < board::kCells; ++i) standard &= IsStandardList(board.AtIndex(i).candidates);
  return standard;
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

}  // namespace shudu
