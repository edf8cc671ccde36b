// Independent checks for the searches: a plain backtracking search for the smallest solution
// and for the number of solutions, and boards with many solutions made from a solved grid.
#pragma once

#include <optional>
#include <random>

#include "solver/cell.h"

namespace shudu {

// The column-major smallest valid solution of board, found by trying every cell's values in
// ascending order with nothing but the rules. nullopt when there is none; sets `gave_up` and
// returns nullopt when more than max_steps values were tried.
std::optional<CellGrid> SmallestByBacktracking(const CellGrid& board, long max_steps,
                                               bool& gave_up);

// How many valid solutions board has, counted by the same backtracking up to limit; nullopt
// when more than max_steps values were tried first.
std::optional<int> CountByBacktracking(const CellGrid& board, int limit, long max_steps);

// The solved board with only `givens` of its cells kept, chosen by rng; the others get 1..9.
CellGrid KeepGivens(const CellGrid& solved, int givens, std::mt19937& rng);

}  // namespace shudu
