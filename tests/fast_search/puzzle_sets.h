// The shared puzzle sets as boards: 81-character lines in row order, '1'-'9' a given, '.' or
// '0' an empty cell. Used by the fast-search tests and the benchmarks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "solver/cell.h"

// The set's file name under the data folder: "17clue.txt", "top95.txt" or "hardest.txt".
std::string PuzzleSetPath(std::string_view file_name);

// Every 81-character line of the file, in order; a missing file is a fatal error, so that a
// test never passes on no data.
std::vector<std::string> ReadPuzzleLines(const std::string& path);

// The board ReadFromGrid would make of the line: a given is [d], an empty cell [1..9].
CellGrid BoardFromLine(std::string_view line);

// A board whose cells are all solved, as 81 digits in row order; '?' for a cell that is not.
std::string LineFromBoard(const CellGrid& board);
