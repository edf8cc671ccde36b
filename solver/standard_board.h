// Standard boards: every solved cell holds a value 1..9 and every open cell's list is strictly
// ascending within 1..9. Only on such boards is the elimination rule sound, and only there may
// the fast search stand in for the step-by-step one. A standard list is fixed by its digit
// mask, so such a board is held as 81 masks, and the rule's passes become mask operations.
#pragma once

#include <array>
#include <cstdint>

#include "solver/cell.h"

// Per cell, in the column-major order of board::CellIndex: bit v set for each digit v the
// cell's list holds.
using CellMasks = std::array<std::uint16_t, 81>;

bool IsStandardBoard(const CellGrid& board);

// True when the board is standard, masks then holding its cells' digit masks; otherwise false,
// with masks in no particular state. One scan of the lists.
bool ReadStandardMasks(const CellGrid& board, CellMasks& masks);

// What a propagated standard board is: contradictory (a cell without digits, or one digit
// solved twice in a unit), solved (every cell one digit, no two alike in a unit), or open.
enum class BoardState { kContradictory, kSolved, kOpen };

// The elimination rule's passes on the masks of a standard board: the same board as calling
// EliminateAt on all 81 cells, column-major, pass after pass, until a pass changes nothing.
// Returns what the board then is.
BoardState PropagateMasks(CellMasks& masks);

// Every cell's list becomes the ascending digits of its mask. All 81 are written: choosing the
// changed ones costs more, in mispredicted branches, than writing the others again.
void WriteMasks(const CellMasks& masks, CellGrid& board);

// Exactly one digit: a solved cell.
constexpr bool IsSolvedMask(std::uint16_t mask) { return mask != 0 && (mask & (mask - 1)) == 0; }
