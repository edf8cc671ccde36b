// The shared puzzle sets, and boards to and from their lines: 81 characters in row order,
// '1'..'9' a given, '.' (or '0') an open cell.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "solver/cell.h"

namespace shudu {

// The set's file under the data folder: "17clue.txt", "top95.txt" or "hardest.txt".
std::string PuzzleSetPath(std::string_view file_name);

// The listed lines (from 1) of a set, or all of them when none is listed. A file that cannot be
// read, a line that is not 81 characters or a number past the end throws, so that no test
// passes on missing data.
std::vector<std::string> PuzzleLines(std::string_view file_name,
                                     const std::vector<int>& line_numbers = {});

// The board ReadFromGrid makes of the line: a given is [d], any other character [1..9].
// Throws std::invalid_argument unless the line has 81 characters.
CellGrid BoardFromLine(std::string_view line);

// Readable failure messages: a list as [1, 4, 6], a board as nine rows of lists.
void PrintTo(const CandidateList& list, std::ostream* out);
void PrintTo(const CellGrid& board, std::ostream* out);

// A board whose cells each hold one digit, as 81 characters in row order; '?' for any other.
std::string LineFromBoard(const CellGrid& board);

}  // namespace shudu
