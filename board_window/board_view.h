// The board as the grid shows it: set-up, looks, and the two ways between grid texts and a
// candidate board. Grid cell (row y, column x) is board cell (column x, row y).
#pragma once

#include <string>

#include "platform/grid_model.h"
#include "solver/cell.h"
#include "solver/sudoku_solver.h"

namespace shudu {

// Row count, the header labels "1" to "9" in column 0, then StyleBoard.
void SetUpBoard(GridModel& grid);

// Blue centred text of 45-pixel cells, and the checkerboard of two blues per 3x3 box.
void StyleBoard(GridModel& grid);

// The grid's board cells as ReadFromGrid reads them, by GivenOfText (puzzle_formats/): an empty
// text is an empty cell, any other text the number TextToInteger makes of it. Each text is
// read once.
Givens BoardFromGrid(const GridModel& grid);

// Writes every cell's candidates, comma-joined, into its grid cell, then repaints the grid.
void ShowCandidates(GridModel& grid, const CellGrid& board);

}  // namespace shudu
