// A complete search on bit boards that finds the same solution the step-by-step search finds:
// on a standard board that is the smallest valid solution in column-major order. It also
// counts a board's solutions.
#pragma once

#include <array>
#include <cstdint>

#include "solver/cell.h"
#include "solver/standard_board.h"

// Per cell, in the column-major order of board::CellIndex: the digit 1..9 of a solution.
using CellDigits = std::array<std::uint8_t, 81>;

// The smallest valid solution of the standard board given by its masks, comparing cell by cell
// in column-major order (column 1 rows 1..9 first). Every solution keeps each cell's digit
// inside its mask. Returns false, leaving solution untouched, when there is no valid solution.
bool SmallestSolution(const CellMasks& masks, CellDigits& solution);

// The same on a standard board's lists: solution's cells become the one-digit lists of the
// smallest solution.
bool FindSmallestSolution(const CellGrid& board, CellGrid& solution);

// Every cell's list becomes the one digit of the solution.
void WriteSolution(const CellDigits& digits, CellGrid& board);

// How many valid solutions a standard board has, counting stops at limit (>= 1; a smaller
// limit is a fatal error). Every solution keeps each cell's value inside its list.
int CountSolutions(const CellGrid& board, int limit);
