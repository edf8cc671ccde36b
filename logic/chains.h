// What follows from assuming one candidate true or false: each consequence with the ones it
// follows from, so that a chain's length can be counted the way the rating counts it.
#pragma once

#include <array>
#include <cstdint>

#include "logic/candidate_board.h"

namespace shudu {
namespace logic {

// A candidate is node 9 * cell + digit - 1; a consequence ("on" or "off") is 2 * node + on.
constexpr int NodeOf(int cell, int digit) { return 9 * cell + digit - 1; }
constexpr int On(int node) { return 2 * node + 1; }
constexpr int Off(int node) { return 2 * node; }
inline constexpr int kConsequences = 2 * 729;

struct ChainRules {
  bool x = true;        // a digit's only other place in a unit is on when this one is off
  bool y = true;        // a cell's only other candidate is on when this one is off
  bool dynamic = false; // "only" counted on the board as the assumptions have changed it
  bool intersections = false;  // dynamic, and pointing, claiming and pairs applied as well
};

class Implications {
 public:
  // Follows the assumption to every consequence under the rules. A consequence that is
  // blocked is not taken straight from the assumption, only by a longer way (a loop's search
  // reaches the assumption's strong partner around the loop, not across the link itself).
  void Run(const CandidateBoard& board, int assumption, const ChainRules& rules, int blocked = -1);
  // The chain from the assumption to a consequence, the assumption first, by first parents.
  int ChainTo(int consequence, std::int16_t* chain, int most) const;

  bool Reached(int consequence) const {
    const int node = consequence >> 1, cell = node / 9;
    const Mask bit = Bit(node % 9 + 1);
    return ((consequence & 1) ? on_[cell] : off_[cell]) & bit;
  }
  // The first pair of opposite consequences met, or -1: the assumption is impossible.
  int Contradiction() const { return contradiction_; }
  // How many consequences, the assumption included, the given ones follow from.
  int Ancestors(int consequence) const;
  // How many consequences the contradiction follows from: both opposites, or all the offs
  // that left a cell without a digit or a digit without a place in a unit.
  int ContradictionLength() const;
  Mask OnMask(int cell) const { return on_[cell]; }
  Mask OffMask(int cell) const { return off_[cell]; }
  // The chain behind a consequence, from the assumption, for the proof's text.
  std::string ChainText(int consequence) const;

 private:
  void Mark(int consequence, const std::int16_t* parents, int count);
  void Follow(const CandidateBoard& board, int consequence, const ChainRules& rules);
  void ApplyIntersections(const CandidateBoard& board);
  int CountFrom(const int* starts, int n) const;

  std::array<Mask, 81> on_{}, off_{};
  std::array<std::array<std::int16_t, 8>, kConsequences> parents_;
  std::array<std::uint8_t, kConsequences> parent_count_{};
  std::array<std::int16_t, kConsequences> queue_;
  int head_ = 0, tail_ = 0;
  int contradiction_ = -1;  // the consequence whose opposite was already reached
  std::array<std::int16_t, 9> basis_{};
  int basis_count_ = 0;
  int assumption_ = -1;
  int blocked_ = -1;
  // Static chains go on past a contradiction to find the one they look for; dynamic ones stop.
  bool stop_at_contradiction_ = false;
};

// The candidates that candidate d of cell is strongly linked to under the rules, each once:
// the other of the cell's two (y), the other place of d in each unit that has two (x). At most
// four; returns how many.
int StrongPartners(const CandidateBoard& board, int cell, int d, const ChainRules& rules,
                   int* partners);

// The rating's bonus for a chain of the given length: a tenth each time it passes 4, 6, 8,
// 12, 16, 24, 32, ...
int LengthBonus(int length);

}  // namespace logic
}  // namespace shudu
