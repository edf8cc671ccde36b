// The one include of every source and header that is built once per search path (the rule's
// passes on masks and the fast search): it includes every header that code uses, then names
// the path's namespace, SEARCH_PATH, and on the wide path sets the instruction set for the rest
// of the source. A header included after it would be compiled for that path's instructions.
//
// The wide path is the same code for processors with x86-64-v3's instructions (AVX2, BMI1/2,
// POPCNT, LZCNT, MOVBE, FMA). They are switched on here by a pragma, which is what
// -march=x86-64-v3 does for a whole file, rather than by that flag, so that the standard
// library's and the shared headers' inline functions, included before, stay baseline code:
// compiled with the flag, their out-of-line copies would be shared with the rest of the program
// and could run, with instructions the processor lacks, on any path. Inlined into this path's
// functions, as they are when optimising, they become the wide instructions all the same.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "solver/board_geometry.h"
#include "solver/lanes.h"
#include "solver/search_paths.h"
#include "solver/standard_board.h"

#if !defined(SUDOKU_SEARCH_PATH_WIDE) && !defined(SUDOKU_SEARCH_PATH_BASELINE)
#error "a search path's source is built with SUDOKU_SEARCH_PATH_WIDE or _BASELINE"
#endif

#ifdef SUDOKU_SEARCH_PATH_WIDE
#define SEARCH_PATH wide_path
#pragma GCC target("arch=x86-64-v3")
#else
#define SEARCH_PATH baseline_path
#endif
