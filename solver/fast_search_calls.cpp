// The fast search's calls on lists and masks, each handed to a search path.
#include <string>

#include "platform/fatal.h"
#include "solver/fast_search.h"

namespace shudu {

bool SmallestSolution(const CellMasks& masks, CellDigits& solution, int dead_ends_in_order,
                      const SearchPath& path) {
  return path.smallest_solution(masks, solution, dead_ends_in_order);
}

bool FindSmallestSolution(const CellGrid& board, CellGrid& solution, int dead_ends_in_order,
                          const SearchPath& path) {
  CellMasks masks;
  // The board is read in full into local masks before anything is written, so board and solution
  // may be the same grid.
  ReadMasks(board, masks);
  CellDigits digits;
  // The digits land in a local array first; returning here, ahead of WriteSolution, is what keeps
  // the caller's grid unchanged on failure.
  if (!path.smallest_solution(masks, digits, dead_ends_in_order)) return false;
  WriteSolution(digits, solution);
  return true;
}

int CountSolutions(const CellGrid& board, int limit, const SearchPath& path) {
  // Checked before the board is read. A limit of 2 is enough to test uniqueness: the result 1 then
  // means exactly one solution.
  if (limit < 1) FatalError("count of solutions: limit " + std::to_string(limit) + " below 1");
  CellMasks masks;
  ReadMasks(board, masks);
  return path.count_solutions(masks, limit);
}

}  // namespace shudu
