// The walk of tests/fast_search/deduce_walk.h on the baseline path's bit boards.
#define SUDOKU_SEARCH_PATH_BASELINE
#include "tests/fast_search/deduce_walk.h"
