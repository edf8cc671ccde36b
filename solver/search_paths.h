// The search on masks (the rule's passes and the fast search) is built twice: for the x86-64
// baseline, which every amd64 processor runs, and for processors with x86-64-v3's instructions
// (AVX2, BMI1/2, POPCNT, LZCNT, MOVBE, FMA), where the same code runs faster. A path is one of
// those builds; both give the same results. The program picks one at start, the wide one
// where the processor has its instructions, and every solve uses it unless told otherwise.
#pragma once

#include "solver/standard_board.h"

namespace shudu {

struct SearchPath {
  const char* name;  // "x86-64" or "x86-64-v3"
  // PropagateMasks (solver/standard_board.h).
  BoardState (*propagate_masks)(CellMasks& masks);
  // The same board as propagate_masks on a board that has a valid solution, found in rounds
  // over the whole board. On a board without one the board it leaves means nothing; it is then
  // open or contradictory.
  BoardState (*propagate_solvable_masks)(CellMasks& masks);
  // propagate_solvable_masks, which sets state, and on an open board smallest_solution of the
  // masks it leaves, searched from the rounds' own bit board rather than the masks loaded
  // again. True when that found a solution.
  bool (*propagate_and_solve)(CellMasks& masks, BoardState& state, CellDigits& solution,
                              int dead_ends_in_order);
  // SmallestSolution (solver/fast_search.h).
  bool (*smallest_solution)(const CellMasks& masks, CellDigits& solution, int dead_ends_in_order);
  // The number of solutions of a standard board's masks, up to limit (at least 1).
  int (*count_solutions)(const CellMasks& masks, int limit);
};

const SearchPath& BaselineSearchPath();

// The wide path; nothing when the program was built without it (not for x86-64, or by a
// compiler other than GCC) or the processor lacks its instructions.
const SearchPath* WideSearchPath();

// The path every solve uses: the wide one where it runs, otherwise the baseline, decided once.
const SearchPath& ActiveSearchPath();

// From now on every solve takes the baseline path. Called before any thread solves.
void ForceBaselineSearchPath();

}  // namespace shudu
