// The elimination rule's passes on the masks of a standard board, in two parts: the first pass
// as one removal over the whole board, as far as it is one (first_pass.cpp), and the exact
// passes, call by call, from the first call that is more than a removal (exact_passes.cpp).
// Built once per search path (solver/path_build.h).
//
// On a standard board a list is its digit mask read in ascending order, so the rule's steps
// become mask operations:
//
//   removal in a unit        L &= ~solved[unit]     (values of the unit's solved cells)
//   unit single on v = max   v held by this cell alone
#pragma once

#include "solver/path_build.h"

namespace shudu {
namespace SEARCH_PATH {

using Mask = std::uint16_t;  // bit v for the digit v, 1..9

// The highest digit's bit; none of none.
inline Mask LastDigit(Mask mask) { return static_cast<Mask>((1u << std::bit_width(mask)) >> 1); }

// What the first pass as one removal found.
struct RemovalPass {
  int first_flagged;  // the first call that is more than a removal; board::kCells when none is
  BoardState state;   // what the board is when none is
};

// narrowed: every cell's list after its removal in the first pass, the solved cells as they
// are.
RemovalPass RemoveSolvedDigits(const CellMasks& masks, CellMasks& narrowed);

// The rule's passes from call `first` of the first pass on, the calls before it made already
// (changed_before: one of them changed its cell, none solved one), until a pass changes
// nothing; then what the board is.
BoardState ExactPasses(CellMasks& masks, int first, bool changed_before);

// The whole propagation: the same board as calling EliminateAt on all 81 cells, column-major,
// pass after pass, until a pass changes nothing.
BoardState PropagateMasks(CellMasks& masks);

// The same board as PropagateMasks on a board that has a valid solution, found faster in an
// order of its own (rule_fixpoint.cpp). On any other board its board means nothing; it is
// then open or contradictory.
BoardState PropagateSolvableMasks(CellMasks& masks);

struct Board;  // solver/bit_board.h

// The same, leaving also the search's bit board of the masks it leaves, as loading them would
// give it, where that state is open.
BoardState PropagateSolvableMasks(CellMasks& masks, Board& board);

}  // namespace SEARCH_PATH
}  // namespace shudu
