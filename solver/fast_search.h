// A complete search on bit boards that finds the same solution the step-by-step search finds:
// on a standard board that is the smallest valid solution in column-major order. It also
// counts a board's solutions. Each call runs on a search path (solver/search_paths.h), by
// default the one in use; every path gives the same results.
#pragma once

#include "solver/cell.h"
#include "solver/search_paths.h"
#include "solver/standard_board.h"

namespace shudu {

// How many guesses that end in a contradiction the search allows itself in plain column-major
// order, where the first solution met is the smallest, on a board that has or probably has
// more than one solution: there the plain order mostly meets the smallest at once. Where it
// has not within these few dead ends, it may be caught in a contradiction that lies late in
// that order and is met again under every earlier guess, and the search goes on by guessing
// on few digits.
inline constexpr int kDeadEndsInOrder = 64;

// The smallest valid solution of the standard board given by its masks, comparing cell by cell
// in column-major order (column 1 rows 1..9 first). Every solution keeps each cell's digit
// inside its mask. Returns false, leaving solution untouched, when there is no valid solution.
// Another bound on the dead ends in order is for tests: 0 never searches in column-major order.
bool SmallestSolution(const CellMasks& masks, CellDigits& solution,
                      int dead_ends_in_order = kDeadEndsInOrder,
                      const SearchPath& path = ActiveSearchPath());

// The same on a standard board's lists: solution's cells become the one-digit lists of the
// smallest solution.
bool FindSmallestSolution(const CellGrid& board, CellGrid& solution,
                          int dead_ends_in_order = kDeadEndsInOrder,
                          const SearchPath& path = ActiveSearchPath());

// How many valid solutions a standard board has, counting stops at limit (>= 1; a smaller
// limit is a fatal error). Every solution keeps each cell's value inside its list.
int CountSolutions(const CellGrid& board, int limit, const SearchPath& path = ActiveSearchPath());

}  // namespace shudu
