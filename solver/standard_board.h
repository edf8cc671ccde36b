// Standard boards: every solved cell holds a value 1..9 and every open cell's list is strictly
// ascending within 1..9. Only on such boards is the elimination rule sound, and only there may
// the fast search stand in for the step-by-step one. A standard list is fixed by its digit
// mask, so such a board is held as 81 masks, and the rule's passes become mask operations.
// Lists become masks and masks lists here, and nowhere else.
#pragma once

#include <array>
#include <cstdint>

#include "solver/cell.h"

namespace shudu {

// Per cell, in the column-major order of board::CellIndex: bit v set for each digit v the
// cell's list holds.
using CellMasks = std::array<std::uint16_t, 81>;

// Per cell, in the same order: the digit 1..9 of a solution.
using CellDigits = std::array<std::uint8_t, 81>;

bool IsStandardBoard(const CellGrid& board);

// masks becomes the digit masks of the board's cells (of the digits 1..9 each list holds). They
// stand for the lists only on a standard board.
void ReadMasks(const CellGrid& board, CellMasks& masks);

// Both at once, in one walk over the board: ReadMasks, and then whether the board is standard.
bool ReadStandardMasks(const CellGrid& board, CellMasks& masks);

// What a propagated standard board is: contradictory (a cell without digits, or one digit
// solved twice in a unit), solved (every cell one digit, no two alike in a unit), or open.
enum class BoardState { kContradictory, kSolved, kOpen };

// The elimination rule's passes on the masks of a standard board: the same board as calling
// EliminateAt on all 81 cells, column-major, pass after pass, until a pass changes nothing.
// Returns what the board then is. On the search path in use (solver/search_paths.h).
BoardState PropagateMasks(CellMasks& masks);

// Every cell's list becomes the ascending digits of its mask. All 81 are written: choosing the
// changed ones costs more, in mispredicted branches, than writing the others again.
void WriteMasks(const CellMasks& masks, CellGrid& board);

// Every cell's list becomes the one digit of the solution.
void WriteSolution(const CellDigits& digits, CellGrid& board);

// Exactly one digit: a solved cell.
constexpr bool IsSolvedMask(std::uint16_t mask) { return mask != 0 && (mask & (mask - 1)) == 0; }

}  // namespace shudu
