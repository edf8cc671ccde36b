// The puzzle file 数独.txt beside the program: lines at CR LF fill the board rows, items at ","
// the board columns, "0" stands for an empty cell (the format is read by puzzle_formats/). Read
// only, never written.
#pragma once

#include <string>
#include <string_view>

#include "platform/grid_model.h"

namespace shudu {

// The path of the puzzle file: the program's directory followed by "/数独.txt".
std::string PuzzleFilePath();

// Writes the items of a puzzle text into the grid cells they address, cutting the text at its
// first zero byte. Cells the text does not reach keep their texts; what lies outside the grid
// is ignored. Does not restyle.
void WritePuzzleText(GridModel& grid, std::string_view bytes);

// Reads the puzzle file into the grid and restyles the board, in every case. A missing, empty
// or unreadable file, or anything but a regular file, changes no text and says nothing.
void LoadPuzzleFile(GridModel& grid);

}  // namespace shudu
