// A complete search on bit masks that finds the same solution the step-by-step search finds:
// on a standard board that is the smallest valid solution in column-major order.
#pragma once

#include "solver/cell.h"

// Standard: every solved cell holds a value 1..9 and every open cell's list is strictly
// ascending within 1..9. Only on such boards is the elimination rule sound, and only there may
// the fast search stand in for the step-by-step one.
bool IsStandardBoard(const CellGrid& board);

// The smallest valid solution of a standard board, comparing cell by cell in column-major order
// (column 1 rows 1..9 first). Every solution keeps each cell's value inside its list. Returns
// false, leaving solution untouched, when the board has no valid solution.
bool FindSmallestSolution(const CellGrid& board, CellGrid& solution);

// How many guesses the search makes in plain column-major order before it builds the solution
// cell by cell, each cell's digit vouched for by a solution that a fewest-candidates search
// finds: the plain order is quickest on nearly every puzzle, the other way cannot get lost in
// a contradiction that lies late in column-major order.
inline constexpr int kGuessesInOrder = 256;

// FindSmallestSolution with another such bound: 0 always takes the second way. For tests.
bool FindSmallestSolutionWithin(const CellGrid& board, CellGrid& solution, int guesses_in_order);

// How many valid solutions a standard board has, counting stops at limit (>= 1; a smaller
// limit is a fatal error). Every solution keeps each cell's value inside its list.
int CountSolutions(const CellGrid& board, int limit);
