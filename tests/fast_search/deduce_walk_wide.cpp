// The walk of tests/fast_search/deduce_walk.h on the wide path's bit boards: called only where
// the processor has its instructions.
#define SUDOKU_SEARCH_PATH_WIDE
#include "tests/fast_search/deduce_walk.h"
