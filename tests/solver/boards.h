// Small helpers for the solver's tests: boards from puzzle lines, the puzzle sets, an
// independent check of the rules, and the answers of qqwing when it is installed.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "solver/cell.h"
#include "solver/sudoku_solver.h"

// What the search makes of a board whose cells all hold 1..9, in row order.
inline constexpr std::string_view kEmptyBoardSolution =
    "147238569258169347369457128471382695582691473693574281714823956825916734936745812";

// Readable failure messages: a list as [1, 4, 6], a board as nine rows of lists.
void PrintTo(const CandidateList& list, std::ostream* out);
void PrintTo(const CellGrid& board, std::ostream* out);

// A board from 81 characters in row order: '1'..'9' a given, '.' or '0' an open cell 1..9.
CellGrid BoardFromLine(std::string_view line);

// The 81 characters of a board whose cells all hold one digit; any other cell reads '?'.
std::string LineOf(const CellGrid& board);

// The listed lines (1-based) of a file of the shared puzzle sets, or all of them when none is
// listed.
std::vector<std::string> PuzzleLines(const std::string& file_name,
                                     const std::vector<int>& line_numbers = {});

// True when the solution line keeps every given of the puzzle and each row, column and box
// holds the digits 1..9 once. Checked here on its own, without the solver's code.
bool IsValidSolutionOf(std::string_view solution, std::string_view puzzle);

// Passes of the elimination rule over all cells until one changes nothing, as the search's
// first step makes them; and the test that a board is already in that state.
void Propagate(SudokuSolver& solver);
bool IsPropagated(const SudokuSolver& solver);

// qqwing's solution of each puzzle, or nothing when qqwing is not on PATH.
std::optional<std::vector<std::string>> QqwingSolutions(const std::vector<std::string>& puzzles);
