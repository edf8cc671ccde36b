// A puzzle read by puzzle_formats, handed to the solver.
#pragma once

#include "puzzle_formats/puzzle_text.h"
#include "solver/sudoku_solver.h"

// The puzzle's givens as ReadFromGrid reads them: cell (column c, row r) is the puzzle's
// cell at row r, column c.
Givens PuzzleGivens(const PuzzleCells& cells);
