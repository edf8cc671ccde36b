// The two ways sudoku-solve prints a result board: as the 81 digits of a solution, or as the
// whole board the way the window would show it.
#pragma once

#include <optional>
#include <string>

#include "solver/cell.h"

namespace shudu {

// The board's values in row order, when every cell holds exactly one value and it is a digit
// 1..9; nothing otherwise.
std::optional<std::string> SolutionDigits(const CellGrid& board);

// The 81 cells in row order separated by single spaces, each cell its candidates joined by ','
// in list order, an empty list as '-'.
std::string CandidatesText(const CellGrid& board);

// The same, appended to out, so that a batch's lines are written without a string per puzzle:
// where threads share one heap lock (the C runtime on Windows) a small allocation per puzzle
// on every worker makes more threads slower than one. AppendSolutionDigits leaves out as it
// was and returns false when the board is no solution.
bool AppendSolutionDigits(const CellGrid& board, std::string& out);
void AppendCandidatesText(const CellGrid& board, std::string& out);

}  // namespace shudu
