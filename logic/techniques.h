// The techniques a person uses, as one table ordered by rating, easiest first. Each finder
// looks at a candidate board and gives the easiest step of its technique, if it has one rated
// below bound.
#pragma once

#include <span>

#include "logic/candidate_board.h"
#include "logic/step.h"

namespace shudu {
namespace logic {

using Finder = bool (*)(const CandidateBoard& board, int bound, Step& step);

struct Technique {
  const char* name;     // English
  const char* chinese;  // the name Chinese puzzle books use
  int rating;           // in tenths; the least a step of this technique is rated
  Finder finder;
};

std::span<const Technique> Techniques();

// The finders, by room.
bool FindHiddenSingleInBox(const CandidateBoard&, int, Step&);
bool FindFullHouse(const CandidateBoard&, int, Step&);
bool FindHiddenSingleInLine(const CandidateBoard&, int, Step&);
bool FindDirectPointing(const CandidateBoard&, int, Step&);
bool FindDirectClaiming(const CandidateBoard&, int, Step&);
bool FindDirectHiddenPair(const CandidateBoard&, int, Step&);
bool FindNakedSingle(const CandidateBoard&, int, Step&);
bool FindDirectHiddenTriple(const CandidateBoard&, int, Step&);
bool FindPointing(const CandidateBoard&, int, Step&);
bool FindClaiming(const CandidateBoard&, int, Step&);
bool FindNakedPair(const CandidateBoard&, int, Step&);
bool FindNakedTriple(const CandidateBoard&, int, Step&);
bool FindNakedQuad(const CandidateBoard&, int, Step&);
bool FindHiddenPair(const CandidateBoard&, int, Step&);
bool FindHiddenTriple(const CandidateBoard&, int, Step&);
bool FindHiddenQuad(const CandidateBoard&, int, Step&);
bool FindXWing(const CandidateBoard&, int, Step&);
bool FindSwordfish(const CandidateBoard&, int, Step&);
bool FindJellyfish(const CandidateBoard&, int, Step&);
bool FindSkyscraper(const CandidateBoard&, int, Step&);
bool FindTwoStringKite(const CandidateBoard&, int, Step&);
bool FindTurbotFish(const CandidateBoard&, int, Step&);
bool FindGroupedTurbotFish(const CandidateBoard&, int, Step&);
bool FindStrongLinkChain(const CandidateBoard&, int, Step&);
bool FindXYWing(const CandidateBoard&, int, Step&);
bool FindXYZWing(const CandidateBoard&, int, Step&);
bool FindWXYZWing(const CandidateBoard&, int, Step&);
bool FindVWXYZWing(const CandidateBoard&, int, Step&);
bool FindUVWXYZWing(const CandidateBoard&, int, Step&);
bool FindTUVWXYZWing(const CandidateBoard&, int, Step&);
bool FindUniqueRectangle(const CandidateBoard&, int, Step&);
bool FindBug(const CandidateBoard&, int, Step&);
bool FindAlignedPairExclusion(const CandidateBoard&, int, Step&);
bool FindXCycle(const CandidateBoard&, int, Step&);
bool FindYCycle(const CandidateBoard&, int, Step&);
bool FindXYCycle(const CandidateBoard&, int, Step&);
bool FindXChain(const CandidateBoard&, int, Step&);
bool FindForcingChain(const CandidateBoard&, int, Step&);
bool FindNishio(const CandidateBoard&, int, Step&);
bool FindMultipleForcingChain(const CandidateBoard&, int, Step&);
bool FindDynamicForcingChain(const CandidateBoard&, int, Step&);
bool FindDynamicForcingChainPlus(const CandidateBoard&, int, Step&);
bool FindNestedForcingChain(const CandidateBoard&, int, Step&);
bool FindTrial(const CandidateBoard&, int, Step&);

}  // namespace logic
}  // namespace shudu
