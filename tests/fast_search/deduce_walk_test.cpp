// Deduce on each path's bit boards reaches the fixpoint of the singles from boards that random
// guesses lead to (tests/fast_search/deduce_walk.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver/standard_board.h"
#include "tests/support/puzzle_sets.h"
#include "tests/support/search_path_cases.h"

namespace shudu {
namespace baseline_path {
// The walk is defined in a .cpp of its own that sets this path's macro, so the signature is
// repeated here by hand; parameter types that differ from the header's fail only at link time.
std::string SingleLeftAfterDeduce(const std::vector<CellMasks>& starts, unsigned seed);
}
#ifdef SUDOKU_WIDE_SEARCH
namespace wide_path {
std::string SingleLeftAfterDeduce(const std::vector<CellMasks>& starts, unsigned seed);
}
#endif

namespace {

class DeduceWalkTest : public OnEachSearchPath {};

TEST_P(DeduceWalkTest, LeavesNoSingleBehind) {
  std::vector<CellMasks> starts;
  for (const char* set : {"top95.txt", "hardest.txt"}) {
    for (const std::string& line : PuzzleLines(set)) {
      CellMasks masks;
      ReadMasks(BoardFromLine(line), masks);
      starts.push_back(masks);
    }
  }
  // One generator runs through all the starts of a walk, so a seed repeats a failure only with the
  // same puzzles in the same order.
  for (const unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
#ifdef SUDOKU_WIDE_SEARCH
    if (GetParam() == PathChoice::kWide) {
      // An empty string means no single was left; otherwise the text gives the index in starts,
      // counted from 0 through top95.txt and on into hardest.txt.
      EXPECT_EQ(wide_path::SingleLeftAfterDeduce(starts, seed), "");
      continue;
    }
#endif
    EXPECT_EQ(baseline_path::SingleLeftAfterDeduce(starts, seed), "");
  }
}

INSTANTIATE_SEARCH_PATHS(DeduceWalkTest);

}  // namespace
}  // namespace shudu
