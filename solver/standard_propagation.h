// The elimination rule's passes over a standard board, computed on bit masks: the same board
// as calling EliminateAt on all 81 cells, pass after pass, until a pass changes nothing.
#pragma once

#include "solver/cell.h"

// The board must be standard (IsStandardBoard): its lists are then fixed by their digit masks.
void PropagateStandardBoard(CellGrid& board);
