// Between puzzles and the solver's board, for the window and sudoku-solve alike: the givens a
// puzzle hands to the solver, and the text a cell's candidates come back as.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "puzzle_formats/puzzle_file.h"
#include "puzzle_formats/puzzle_text.h"
#include "solver/cell.h"
#include "solver/sudoku_solver.h"

namespace shudu {

// What a cell's text stands for: the empty text an empty cell (nothing: any of 1 to 9), any
// other text the one number TextToInteger makes of it.
std::optional<std::int32_t> GivenOfText(std::string_view text);

// A board of cell texts as ReadFromGrid reads it, a cell without text being empty. Board cell
// (column c, row r) is the text's cell at row r, column c.
Givens GivensOf(const BoardTexts& texts);

// A puzzle read from one of the common layouts, the same way round.
Givens GivensOf(const PuzzleCells& cells);

// The text a cell shows: its candidates comma-joined in list order, "1,4,9"; "" for none.
std::string CandidatesCellText(const CandidateList& candidates);

}  // namespace shudu
