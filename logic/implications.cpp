/*
 * Spreads one assumption through the board as on and off consequences, remembering for each what
 * it followed from. Run marks the assumption, then works through a first-in, first-out queue:
 * Follow reads a consequence's direct results, and Mark records the new ones with their parents
 * and queues them. The masks, parent table and queue hold the latest Run, so questions about
 * chains and lengths belong after it and before the next. Those answers come from walking the
 * parents backwards.
 */
#include <algorithm>
#include <bit>

#include "logic/chains.h"
#include "logic/techniques.h"

namespace shudu {
namespace logic {

// The ceiling grows by a half and by a third in turn, which keeps it whole: 4, 6, 8, 12, 16.
// Length 7 passes 4 and 6 but not 8, so it adds 2; length 4 adds 0.
int LengthBonus(int length) {
  int added = 0, ceiling = 4;
  bool odd = false;
  while (length > ceiling) {
    ++added;
    ceiling = odd ? ceiling * 4 / 3 : ceiling * 3 / 2;
    odd = !odd;
  }
  return added;
}

void Implications::Mark(int consequence, const std::int16_t* parents, int count) {
  if (contradiction_ >= 0 && stop_at_contradiction_) return;
  const int node = consequence >> 1, cell = node / 9;
  const Mask bit = Bit(node % 9 + 1);
  Mask& mine = (consequence & 1) ? on_[cell] : off_[cell];
  // The first way to a consequence wins and later ones return here. Parents are thus older than
  // their children, and the backward walks come to an end.
  if (mine & bit) return;
  // Tested before the bit is set, so that a blocked consequence stays unmarked and open to a later
  // way. The count goes first because the assumption itself comes with null parents.
  if (consequence == blocked_ && count > 0 && parents[0] == assumption_) return;
  const Mask& opposite = (consequence & 1) ? off_[cell] : on_[cell];
  mine |= bit;
  if (count > 8) count = 8;
  for (int k = 0; k < count; ++k) parents_[consequence][k] = parents[k];
  parent_count_[consequence] = static_cast<std::uint8_t>(count);
  if (opposite & bit) {
    if (contradiction_ < 0) {
      contradiction_ = consequence;
      // The xor swaps on and off of one candidate: 23 is r1c2=3 (node 11, on) and 22 is r1c2<>3.
      basis_ = {static_cast<std::int16_t>(consequence), static_cast<std::int16_t>(consequence ^ 1)};
      basis_count_ = 2;
    }
    if (stop_at_contradiction_) return;
  }
  // A consequence enters at most once per run, thanks to its bit, so kConsequences slots are
  // enough.
  queue_[tail_++] = static_cast<std::int16_t>(consequence);
}

// d must be a candidate of the cell: the counts of two below take it to be one of the pair.
int StrongPartners(const CandidateBoard& board, int cell, int d, const ChainRules& rules,
                   int* partners) {
  int n = 0;
  const Mask m = board.Candidates(cell);
  if (rules.y && std::popcount(static_cast<unsigned>(m)) == 2) {
    partners[n++] = NodeOf(cell, LowestDigit(m & static_cast<Mask>(~Bit(d))));
  }
  if (rules.x) {
    for (int unit : Geo().cell_units[cell]) {
      const unsigned p = board.Positions(unit, d);
      if (std::popcount(p) != 2) continue;
      for (unsigned q = p; q; q &= q - 1) {
        const int other = UnitCells(unit)[std::countr_zero(q)];
        if (other == cell) continue;
        bool known = false;
        // Two cells can share both a line and a box, and the pair would otherwise be listed twice.
        for (int k = 0; k < n; ++k) known = known || partners[k] == NodeOf(other, d);
        if (!known) partners[n++] = NodeOf(other, d);
      }
    }
  }
  return n;
}

void Implications::Follow(const CandidateBoard& board, int consequence, const ChainRules& rules) {
  const int node = consequence >> 1, cell = node / 9, d = node % 9 + 1;
  const std::int16_t self[1] = {static_cast<std::int16_t>(consequence)};
  if (consequence & 1) {
    if (rules.y) {
      for (Mask m = board.Candidates(cell) & static_cast<Mask>(~Bit(d)); m; m &= m - 1) {
        Mark(Off(NodeOf(cell, LowestDigit(m))), self, 1);
      }
    }
    // These weak links hold whatever x and y say.
    for (int peer : Geo().peers[cell]) {
      if (board.Has(peer, d)) Mark(Off(NodeOf(peer, d)), self, 1);
    }
    return;
  }
  if (!rules.dynamic) {
    int partners[4];
    const int count = StrongPartners(board, cell, d, rules, partners);
    for (int k = 0; k < count; ++k) Mark(On(partners[k]), self, 1);
    return;
  }
  std::int16_t parents[8];
  if (rules.y) {
    // What is left after the offs marked so far, so one on may rest on several offs: in a cell
    // with 2, 5 and 8, once 2 and 5 are off, 8 is on with both as parents.
    const Mask left = board.Candidates(cell) & static_cast<Mask>(~off_[cell]);
    if (left == 0) {
      // The cell is left without a digit: every candidate's off is part of the reason.
      contradiction_ = consequence;
      basis_count_ = 0;
      // Up to nine offs can be listed here; the parent lists need eight, since there one candidate
      // is still left.
      for (Mask m = board.Candidates(cell); m; m &= m - 1) {
        basis_[basis_count_++] = static_cast<std::int16_t>(Off(NodeOf(cell, LowestDigit(m))));
      }
      return;
    }
    if (std::popcount(static_cast<unsigned>(left)) == 1) {
      int n = 0;
      for (Mask m = board.Candidates(cell) & off_[cell]; m && n < 8; m &= m - 1) {
        parents[n++] = static_cast<std::int16_t>(Off(NodeOf(cell, LowestDigit(m))));
      }
      Mark(On(NodeOf(cell, LowestDigit(left))), parents, n);
    }
  }
  if (rules.x) {
    for (int unit : Geo().cell_units[cell]) {
      int left = -1, count = 0, n = 0;
      // Tells a digit whose places have all been turned off from one that had no place in the unit
      // to begin with.
      bool any = false;
      for (int other : UnitCells(unit)) {
        if (!board.Has(other, d)) continue;
        any = true;
        if (off_[other] & Bit(d)) {
          if (n < 8) parents[n++] = static_cast<std::int16_t>(Off(NodeOf(other, d)));
        } else {
          left = other;
          ++count;
        }
      }
      if (count == 0 && any) {
        // The digit is left without a place in the unit: every place's off is the reason.
        contradiction_ = consequence;
        basis_count_ = 0;
        for (int other : UnitCells(unit)) {
          if (board.Has(other, d)) basis_[basis_count_++] = static_cast<std::int16_t>(Off(NodeOf(other, d)));
        }
        return;
      }
      if (count == 1) Mark(On(NodeOf(left, d)), parents, n);
    }
  }
}

// Pointing, claiming and naked and hidden pairs on the board as the assumption has left it;
// what they remove is marked off, following from the cells they look at.
void Implications::ApplyIntersections(const CandidateBoard& board) {
  static constexpr Finder kFinders[] = {FindPointing, FindClaiming, FindNakedPair, FindHiddenPair,
                                        FindXWing, FindNakedTriple, FindHiddenTriple};
  // The run's state is replayed on a copy, because Follow goes on reading the board as it was
  // given. An on is placed, which also clears its peers; other cells lose their offs.
  CandidateBoard now = board;
  for (int cell = 0; cell < 81; ++cell) {
    if (!now.IsOpen(cell)) continue;
    if (on_[cell]) {
      now.Place(cell, LowestDigit(on_[cell]));
      continue;
    }
    for (Mask m = off_[cell]; m; m &= m - 1) now.Remove(cell, LowestDigit(m));
  }
  for (Finder finder : kFinders) {
    Step step;
    // One finder's step ends the pass, so X-wing and the triples wait until the finders before
    // them have nothing. Run follows the new offs before asking again.
    if (!finder(now, 1000, step)) continue;
    std::int16_t parents[8];
    int n = 0;
    for (int cell : step.cells) {
      for (Mask m = board.Candidates(cell) & off_[cell]; m && n < 8; m &= m - 1) {
        parents[n++] = static_cast<std::int16_t>(Off(NodeOf(cell, LowestDigit(m))));
      }
    }
    for (const Removal& r : step.removals) Mark(Off(NodeOf(r.cell, r.digit)), parents, n);
    return;
  }
}

void Implications::Run(const CandidateBoard& board, int assumption, const ChainRules& rules,
                       int blocked) {
  // Parents and basis are not cleared: a consequence's parents are rewritten when it is marked, so
  // they mean something for reached ones, and the basis for a run that met a contradiction.
  blocked_ = blocked;
  on_.fill(0);
  off_.fill(0);
  head_ = tail_ = 0;
  contradiction_ = -1;
  assumption_ = assumption;
  stop_at_contradiction_ = rules.dynamic;
  Mark(assumption, nullptr, 0);
  // Taking the oldest first makes a static chain a shortest one under the rules. The intersections
  // wait until the queue is empty.
  for (;;) {
    while (head_ < tail_ && (contradiction_ < 0 || !stop_at_contradiction_)) Follow(board, queue_[head_++], rules);
    if ((contradiction_ >= 0 && stop_at_contradiction_) || !rules.intersections) return;
    const int before = tail_;
    ApplyIntersections(board);
    if (tail_ == before) return;
  }
}

// Counts a shared ancestor once: if c follows from a and b, and both from s, the answer is 4.
// Marking on push, not on pop, keeps the stack within kConsequences.
int Implications::CountFrom(const int* starts, int n) const {
  std::array<std::uint64_t, (kConsequences + 63) / 64> seen{};
  std::int16_t stack[kConsequences];
  int top = 0, count = 0;
  for (int k = 0; k < n; ++k) {
    if (starts[k] < 0 || (seen[starts[k] >> 6] >> (starts[k] & 63) & 1)) continue;
    seen[starts[k] >> 6] |= std::uint64_t{1} << (starts[k] & 63);
    stack[top++] = static_cast<std::int16_t>(starts[k]);
  }
  while (top > 0) {
    const int c = stack[--top];
    ++count;
    for (int k = 0; k < parent_count_[c]; ++k) {
      const int p = parents_[c][k];
      if (seen[p >> 6] >> (p & 63) & 1) continue;
      seen[p >> 6] |= std::uint64_t{1} << (p & 63);
      stack[top++] = static_cast<std::int16_t>(p);
    }
  }
  return count;
}

// Walks back from the end, so a most that is too small cuts off the assumption's side. In a static
// chain from an on, even places are ons and odd ones offs, as LoopEliminations expects.
int Implications::ChainTo(int consequence, std::int16_t* chain, int most) const {
  int n = 0;
  for (int c = consequence; c >= 0 && n < most; c = parent_count_[c] ? parents_[c][0] : -1) {
    chain[n++] = static_cast<std::int16_t>(c);
  }
  std::reverse(chain, chain + n);
  return n;
}

int Implications::Ancestors(int consequence) const { return CountFrom(&consequence, 1); }

int Implications::ContradictionLength() const {
  int starts[9];
  for (int k = 0; k < basis_count_; ++k) starts[k] = basis_[k];
  return CountFrom(starts, basis_count_);
}

// Built back to front, as in r1c1=5 -> r1c4<>5; beyond 64 entries the oldest are left out.
std::string Implications::ChainText(int consequence) const {
  std::string text;
  for (int c = consequence, guard = 0; c >= 0 && guard < 64; ++guard) {
    const int node = c >> 1;
    const std::string name = CellName(node / 9) + ((c & 1) ? "=" : "<>") + std::to_string(node % 9 + 1);
    text = text.empty() ? name : name + " -> " + text;
    c = parent_count_[c] ? parents_[c][0] : -1;
  }
  return text;
}

}  // namespace logic
}  // namespace shudu
