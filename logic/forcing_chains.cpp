// Chains of consequences: an assumption that leads to its own opposite (forcing chains and
// Nishio), and several assumptions of which one must hold that all lead to the same
// consequence (multiple forcing chains), first on the board as it is, then dynamic: with
// each consequence changing the board the next one is read from.
#include <array>
#include <bit>
#include <memory>
#include <vector>

#include "logic/chains.h"
#include "logic/rating.h"
#include "logic/techniques.h"

namespace shudu {
namespace logic {
namespace {

// A chain's length as the rating counts it, from the consequences it passes through: without
// its first assumption and its last conclusion.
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
          length = imp->ContradictionLength();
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

// The eliminations of a loop of alternating weak (on to off) and strong (off to on) links,
// each candidate once: every weak link of it is strong too, so a candidate that sees both
// ends of one (or, for a link inside a cell, any third candidate of that cell) is false.
bool LoopEliminations(const CandidateBoard& board, const std::int16_t* chain, int n, Step& step) {
  std::array<Mask, 81> in_loop{};
  for (int i = 0; i < n; ++i) {
    const int c = chain[i] >> 1;
    if (in_loop[c / 9] & Bit(c % 9 + 1)) return false;
    in_loop[c / 9] |= Bit(c % 9 + 1);
  }
  for (int i = 0; i + 1 < n; i += 2) {
    const int a = chain[i] >> 1, b = chain[i + 1] >> 1;
    const int cell_a = a / 9, cell_b = b / 9, da = a % 9 + 1, db = b % 9 + 1;
    if (cell_a == cell_b) {
      const Mask others = board.Candidates(cell_a) & static_cast<Mask>(~(Bit(da) | Bit(db)));
      step.DropAll(cell_a, others & static_cast<Mask>(~in_loop[cell_a]));
    } else if (da == db) {
      for (int target = 0; target < 81; ++target) {
        if (target != cell_a && target != cell_b && board.Has(target, da) &&
            !(in_loop[target] & Bit(da)) && Sees(target, cell_a) && Sees(target, cell_b)) {
          step.Drop(target, da);
        }
      }
    }
  }
  return !step.removals.empty();
}

bool Cycles(const CandidateBoard& board, int bound, const ChainRules& rules, int base, Step& step) {
  Search search{board, rules, base, bound, step};
  auto imp = std::make_unique<Implications>();
  std::vector<std::int16_t> chain(kConsequences);
  for (int cell = 0; cell < 81 && base < search.best; ++cell) {
    for (Mask m = board.Candidates(cell); m; m &= m - 1) {
      const int d = LowestDigit(m);
      int partners[4];
      const int np = StrongPartners(board, cell, d, rules, partners);
      for (int k = 0; k < np; ++k) {
        // On here, around the loop to the partner off, which makes this one on again.
        const int closing = Off(partners[k]);
        imp->Run(board, On(NodeOf(cell, d)), rules, closing);
        if (!imp->Reached(closing)) continue;
        const int n = imp->ChainTo(closing, chain.data(), kConsequences);
        // A loop counts its closing link back to the assumption and both ends of that link.
        const int rating = base + LengthBonus(ChainLength(n + 4));
        if (n < 4 || rating >= search.best) continue;
        Step found;
        if (!LoopEliminations(board, chain.data(), n, found)) continue;
        found.rating = rating;
        found.proof = "a loop: " + imp->ChainText(closing) + " -> " + Name(On(NodeOf(cell, d)));
        search.best = rating;
        search.found = true;
        step = std::move(found);
      }
    }
  }
  return search.found;
}

// The consequences every branch reaches; the branches are assumptions one of which holds.
void CommonConsequences(Search& search, const Implications* const* branches, int n,
                        const std::string& what) {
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
  // What each candidate's being true leads to, run once and shared by the three kinds of
  // branches below.
  std::vector<std::unique_ptr<Implications>> on_runs(729);
  const auto on_run = [&](int node) -> const Implications* {
    if (!on_runs[node]) {
      on_runs[node] = std::make_unique<Implications>();
      on_runs[node]->Run(board, On(node), rules);
    }
    return on_runs[node].get();
  };
  const Implications* branches[9];
  auto off_run = std::make_unique<Implications>();
  // Both values of one candidate: a contradiction in either settles it; else what both share.
  for (int cell = 0; cell < 81 && base < search.best; ++cell) {
    for (Mask m = board.Candidates(cell); m; m &= m - 1) {
      const int node = NodeOf(cell, LowestDigit(m));
      off_run->Run(board, Off(node), rules);
      branches[0] = on_run(node);
      branches[1] = off_run.get();
      for (int k = 0; k < 2; ++k) {
        const int c = branches[k]->Contradiction();
        if (c < 0) continue;
        const int length = branches[k]->ContradictionLength();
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
      branches[n] = on_run(NodeOf(cell, LowestDigit(r)));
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
        branches[n] = on_run(NodeOf(UnitCells(unit)[std::countr_zero(q)], d));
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

bool FindXCycle(const CandidateBoard& board, int bound, Step& step) {
  return Cycles(board, bound, {.x = true, .y = false}, 65, step);
}
bool FindYCycle(const CandidateBoard& board, int bound, Step& step) {
  return Cycles(board, bound, {.x = false, .y = true}, 66, step);
}
bool FindXYCycle(const CandidateBoard& board, int bound, Step& step) {
  return Cycles(board, bound, {.x = true, .y = true}, 70, step);
}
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
}  // namespace shudu
