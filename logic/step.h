// One step of a human solver: the digits it places or the candidates it removes, the cells
// and units that prove it, and which technique found it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "logic/candidate_board.h"

namespace shudu {
namespace logic {

struct Placement {
  std::uint8_t cell, digit;
  bool operator==(const Placement&) const = default;
};
struct Removal {
  std::uint8_t cell, digit;
  bool operator==(const Removal&) const = default;
};

struct Step {
  int technique = -1;  // index into Techniques()
  int rating = 0;      // in tenths: 23 is 2.3
  std::vector<Placement> placements;
  std::vector<Removal> removals;
  std::vector<int> cells;  // the cells whose candidates prove the step
  std::vector<int> units;  // the units the proof speaks of
  std::string proof;       // in English, for the command line

  void Place(int cell, int digit) {
    placements.push_back({static_cast<std::uint8_t>(cell), static_cast<std::uint8_t>(digit)});
  }
  void Drop(int cell, int digit) {
    removals.push_back({static_cast<std::uint8_t>(cell), static_cast<std::uint8_t>(digit)});
  }
  // Every candidate in mask removed from the cell.
  void DropAll(int cell, Mask mask) {
    for (int d = 1; d <= 9; ++d) {
      if (mask & Bit(d)) Drop(cell, d);
    }
  }
};

// The board after the step: its digits placed, its candidates removed.
void ApplyStep(const Step& step, CandidateBoard& board);

// A step's effects as the command line prints them: "r3c5=7", "r1c5-4", separated by spaces.
std::string EffectsText(const Step& step);

}  // namespace logic
}  // namespace shudu
