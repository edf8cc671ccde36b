// Chains of consequences: an assumption that leads to its own opposite (forcing chains and
// Nishio), and several assumptions of which one must hold that all lead to the same
// consequence (multiple forcing chains), first on the board as it is, then dynamic: with
// each consequence changing the board the next one is read from.
#include <bit>
#include <memory>
#include <vector>

#include "logic/chains.h"
#include "logic/rating.h"
#include "logic/techniques.h"
#include "solver/fast_search.h"

namespace logic {
namespace {

// A chain's length as the rating counts it, from the consequences it passes through.
// The rating counts a chain without its first assumption and its last conclusion.
int ChainLength(int ancestors) { return ancestors - 2; }

std::string Name(int consequence) {
  const int node = consequence >> 1;
  return CellName(node / 9) + ((consequence & 1) ? "=" : "<>") + std::to_string(node % 9 + 1);
}

// The conclusion of a step from the consequence c: c itself, on the board.
bool Conclude(const CandidateBoard& board, int c, Step& step) {
  const int node = c >> 1, cell = node / 9, d = node % 9 + 1;
  step.placements.clear();
  step.removals.clear();
  if (c & 1) {
    if (!board.IsOpen(cell)) return false;
    step.Place(cell, d);
  } else {
    if (!board.Has(cell, d)) return false;
    step.Drop(cell, d);
  }
  return true;
}

struct Search {
  const CandidateBoard& board;
  ChainRules rules;
  int base;
  int best;  // the rating a step must beat
  Step& step;
  bool found = false;

  void Offer(int rating, int consequence, std::string proof) {
    if (rating >= best) return;
    Step s;
    if (!Conclude(board, consequence, s)) return;
    s.rating = rating;
    s.proof = std::move(proof);
    step = std::move(s);
    best = rating;
    found = true;
  }
};

// An assumption that leads to its own opposite is false. Static chains look for that
// opposite; dynamic ones (Nishio) for any contradiction.
bool SelfContradictions(const CandidateBoard& board, int bound, const ChainRules& rules, int base,
                        bool both_ways, Step& step) {
  Search search{board, rules, base, bound, step};
  auto imp = std::make_unique<Implications>();
  for (int cell = 0; cell < 81 && base < search.best; ++cell) {
    for (Mask m = board.Candidates(cell); m; m &= m - 1) {
      const int node = NodeOf(cell, LowestDigit(m));
      for (int on = 1; on >= (both_ways ? 0 : 1); --on) {
        const int assumption = on ? On(node) : Off(node);
        const int opposite = on ? Off(node) : On(node);
        imp->Run(board, assumption, rules);
        int length;
        if (rules.dynamic) {
          const int c = imp->Contradiction();
          if (c < 0) continue;
          length = imp->Ancestors(c, c ^ 1);
        } else {
          if (!imp->Reached(opposite)) continue;
          length = imp->Ancestors(opposite);
        }
        search.Offer(base + LengthBonus(ChainLength(length)), opposite,
                     "assuming " + Name(assumption) + " leads to a contradiction: " +
                         imp->ChainText(rules.dynamic ? imp->Contradiction() : opposite));
      }
    }
  }
  return search.found;
}

// The consequences every branch reaches; the branches are assumptions one of which holds.
void CommonConsequences(Search& search, const std::vector<std::unique_ptr<Implications>>& branches,
                        int n, const std::string& what) {
  const CandidateBoard& board = search.board;
  for (int cell = 0; cell < 81; ++cell) {
    if (!board.IsOpen(cell)) continue;
    Mask on = kAllDigits, off = kAllDigits;
    for (int k = 0; k < n; ++k) {
      on &= branches[k]->OnMask(cell);
      off &= branches[k]->OffMask(cell);
    }
    off &= board.Candidates(cell);
    for (int value = 1; value >= 0; --value) {
      for (Mask m = value ? on : off; m; m &= m - 1) {
        const int c = 2 * NodeOf(cell, LowestDigit(m)) + value;
        int length = 0;
        for (int k = 0; k < n; ++k) length += branches[k]->Ancestors(c);
        search.Offer(search.base + LengthBonus(ChainLength(length)), c,
                     "every case of " + what + " leads to " + Name(c));
      }
    }
  }
}

bool MultipleChains(const CandidateBoard& board, int bound, const ChainRules& rules, int base,
                    Step& step) {
  Search search{board, rules, base, bound, step};
  std::vector<std::unique_ptr<Implications>> branches;
  for (int k = 0; k < 9; ++k) branches.push_back(std::make_unique<Implications>());
  // Both values of one candidate: a contradiction in either settles it; else what both share.
  for (int cell = 0; cell < 81 && base < search.best; ++cell) {
    for (Mask m = board.Candidates(cell); m; m &= m - 1) {
      const int node = NodeOf(cell, LowestDigit(m));
      branches[0]->Run(board, On(node), rules);
      branches[1]->Run(board, Off(node), rules);
      for (int k = 0; k < 2; ++k) {
        const int c = branches[k]->Contradiction();
        if (c < 0) continue;
        const int length = branches[k]->Ancestors(c, c ^ 1);
        search.Offer(base + LengthBonus(ChainLength(length)), k == 0 ? Off(node) : On(node),
                     "assuming " + Name(k == 0 ? On(node) : Off(node)) +
                         " leads to a contradiction at " + Name(c));
      }
      if (branches[0]->Contradiction() < 0 && branches[1]->Contradiction() < 0) {
        CommonConsequences(search, branches, 2, "r" + Name(On(node)).substr(1));
      }
    }
  }
  // Each candidate of a cell.
  for (int cell = 0; cell < 81 && base < search.best; ++cell) {
    const Mask m = board.Candidates(cell);
    if (std::popcount(static_cast<unsigned>(m)) < 3) continue;
    int n = 0;
    bool dead = false;
    for (Mask r = m; r; r &= r - 1) {
      branches[n]->Run(board, On(NodeOf(cell, LowestDigit(r))), rules);
      if (branches[n]->Contradiction() >= 0 && rules.dynamic) dead = true;
      ++n;
    }
    if (!dead) CommonConsequences(search, branches, n, "the candidates of " + CellName(cell));
  }
  // Each place of a digit in a unit.
  for (int unit = 0; unit < 27 && base < search.best; ++unit) {
    for (int d = 1; d <= 9; ++d) {
      const unsigned p = board.Positions(unit, d);
      if (std::popcount(p) < 3) continue;
      int n = 0;
      bool dead = false;
      for (unsigned q = p; q; q &= q - 1) {
        branches[n]->Run(board, On(NodeOf(UnitCells(unit)[std::countr_zero(q)], d)), rules);
        if (branches[n]->Contradiction() >= 0 && rules.dynamic) dead = true;
        ++n;
      }
      if (!dead) {
        CommonConsequences(search, branches, n,
                           "the places of " + std::to_string(d) + " in " + UnitName(unit));
      }
    }
  }
  return search.found;
}

}  // namespace

bool FindXChain(const CandidateBoard& board, int bound, Step& step) {
  return SelfContradictions(board, bound, {.x = true, .y = false}, 66, true, step);
}
bool FindForcingChain(const CandidateBoard& board, int bound, Step& step) {
  return SelfContradictions(board, bound, {.x = true, .y = true}, 70, true, step);
}
bool FindNishio(const CandidateBoard& board, int bound, Step& step) {
  return SelfContradictions(board, bound, {.x = true, .y = false, .dynamic = true}, 75, false, step);
}
bool FindMultipleForcingChain(const CandidateBoard& board, int bound, Step& step) {
  return MultipleChains(board, bound, {.x = true, .y = true}, 80, step);
}
bool FindDynamicForcingChain(const CandidateBoard& board, int bound, Step& step) {
  return MultipleChains(board, bound, {.x = true, .y = true, .dynamic = true}, 85, step);
}
bool FindDynamicForcingChainPlus(const CandidateBoard& board, int bound, Step& step) {
  return MultipleChains(board, bound,
                        {.x = true, .y = true, .dynamic = true, .intersections = true}, 90, step);
}

// An assumption that the easier techniques, applied step after step, bring to a
// contradiction is false.
bool FindNestedForcingChain(const CandidateBoard& board, int bound, Step& step) {
  for (int cell = 0; cell < 81; ++cell) {
    for (Mask m = board.Candidates(cell); m; m &= m - 1) {
      const int d = LowestDigit(m);
      CandidateBoard trial = board;
      trial.Place(cell, d);
      int steps = 0;
      bool contradiction = trial.HasContradiction();
      for (; !contradiction && !trial.IsSolved(); ++steps) {
        Step inner;
        if (!FindStepBelow(trial, 66, inner)) break;
        ApplyStep(inner, trial);
        contradiction = trial.HasContradiction();
      }
      if (!contradiction) continue;
      const int rating = 95 + LengthBonus(steps);
      if (rating >= bound) continue;
      step.Drop(cell, d);
      step.rating = rating;
      step.proof = "assuming " + CellName(cell) + "=" + std::to_string(d) + ", " +
                   std::to_string(steps) + " steps lead to a contradiction";
      return true;
    }
  }
  return false;
}

// The last resort: a candidate with which the board has no solution at all.
bool FindTrial(const CandidateBoard& board, int bound, Step& step) {
  if (bound <= 110) return false;
  for (int cell = 0; cell < 81; ++cell) {
    for (Mask m = board.Candidates(cell); m; m &= m - 1) {
      const int d = LowestDigit(m);
      CandidateBoard trial = board;
      trial.Place(cell, d);
      if (!trial.HasContradiction() && HasSolution(trial)) continue;
      step.Drop(cell, d);
      step.rating = 110;
      step.proof = "with " + CellName(cell) + "=" + std::to_string(d) + " the puzzle has no solution";
      return true;
    }
  }
  return false;
}

}  // namespace logic
