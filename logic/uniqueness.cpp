// Techniques that rely on the puzzle having one solution: a rectangle of two digits over two
// boxes (a deadly pattern) must not be left, and neither must a board of only two candidates
// per cell (BUG).
#include <bit>

#include "logic/techniques.h"

namespace shudu {
namespace logic {
namespace {

int Count(Mask m) { return std::popcount(static_cast<unsigned>(m)); }

// Type 3: the roofs' extra digits with k more cells of a unit they share form a naked set of
// k + 1 digits; the unit's other cells lose those digits.
bool RoofSubset(const CandidateBoard& board, int roof1, int roof2, Mask extra, Step& step) {
  // One roof must hold an extra digit, or the deadly pattern would be left, so the two roofs
  // together act as one cell with the extra digits as its candidates. That holds only inside a
  // unit both roofs lie in.
  for (int kind = 0; kind < 3; ++kind) {
    const int unit = Geo().cell_units[roof1][kind];
    if (unit != Geo().cell_units[roof2][kind]) continue;
    int others[9], n = 0;
    for (int cell : UnitCells(unit)) {
      if (cell != roof1 && cell != roof2 && board.IsOpen(cell)) others[n++] = cell;
    }
    // At most seven other cells remain beside the roofs, so there are at most 127 sets to try.
    for (unsigned set = 1; set < (1u << n); ++set) {
      const int k = std::popcount(set);
      if (k > 3) continue;
      Mask digits = extra;
      for (int i = 0; i < n; ++i) {
        if (set >> i & 1) digits |= board.Candidates(others[i]);
      }
      // Extra digits 3 and 6 with one more cell holding 3,6 give two digits for k = 1: the roofs
      // and that cell use up both, at rating 46. Two more cells rate 47, three 48.
      if (Count(digits) != k + 1) continue;
      step.removals.clear();
      for (int i = 0; i < n; ++i) {
        if (!(set >> i & 1)) step.DropAll(others[i], board.Candidates(others[i]) & digits);
      }
      if (step.removals.empty()) continue;
      step.rating = 46 + k - 1;
      step.units = {unit};
      return true;
    }
  }
  return false;
}

// Sorts the rectangle by how many cells hold just the pair; the others, the roofs, also hold the
// pair, because the caller passes only pairs common to all four cells. The types are tried in
// turn, and the step counts only when this returns true.
bool CheckRectangle(const CandidateBoard& board, const int (&cells)[4], Mask pair, int bound,
                    Step& step) {
  int roof[4], nf = 0, nr = 0;
  for (int cell : cells) {
    if (board.Candidates(cell) == pair) ++nf;
    else roof[nr++] = cell;
  }
  const int a = LowestDigit(pair), b = LowestDigit(static_cast<Mask>(pair & (pair - 1)));
  step.cells.assign(cells, cells + 4);
  step.proof = std::to_string(a) + "," + std::to_string(b) + " must not fill " +
               CellName(cells[0]) + ", " + CellName(cells[1]) + ", " + CellName(cells[2]) +
               ", " + CellName(cells[3]);
  // With three cells down to the pair, either of its digits in the single roof would complete the
  // pattern, so the roof loses both.
  if (nf == 3) {  // type 1
    step.removals.clear();
    step.DropAll(roof[0], pair);
    step.rating = 45;
    return true;
  }
  // A step with two roofs rates 45 at the least, so a bound of 45 leaves nothing to find.
  if (nf != 2 || bound <= 45) return false;
  const Mask extra1 = board.Candidates(roof[0]) & static_cast<Mask>(~pair);
  const Mask extra2 = board.Candidates(roof[1]) & static_cast<Mask>(~pair);
  // Both roofs have the same one extra digit, so one of them must hold it, and every cell seeing
  // both loses it. If no cell does, the later types still get their turn.
  if (extra1 == extra2 && Count(extra1) == 1) {  // type 2
    const int z = LowestDigit(extra1);
    step.removals.clear();
    for (int cell = 0; cell < 81; ++cell) {
      if (cell != roof[0] && cell != roof[1] && Sees(cell, roof[0]) && Sees(cell, roof[1]) &&
          board.Has(cell, z)) {
        step.Drop(cell, z);
      }
    }
    if (!step.removals.empty()) {
      step.rating = 46;
      return true;
    }
  }
  for (int kind = 0; kind < 3; ++kind) {  // type 4
    const int unit = Geo().cell_units[roof[0]][kind];
    if (unit != Geo().cell_units[roof[1]][kind]) continue;
    for (int pick = 0; pick < 2; ++pick) {
      const int locked = pick ? b : a, other = pick ? a : b;
      // Both roofs have the locked digit, so two places in the unit means the roofs are those
      // places. With 2,7 as the pair and 2 locked, a 7 in either roof would put 2 in the other and
      // complete the pattern, so 7 leaves both.
      if (std::popcount(board.Positions(unit, locked)) != 2) continue;
      step.removals.clear();
      step.Drop(roof[0], other);
      step.Drop(roof[1], other);
      step.rating = 45;
      step.units = {unit};
      return true;
    }
  }
  return RoofSubset(board, roof[0], roof[1], extra1 | extra2, step) && step.rating < bound;
}

}  // namespace

// Tries every rectangle and common pair and keeps the lowest rated step. best.rating starts at
// bound and drops with each find, so it also serves as the bound for later rectangles.
bool FindUniqueRectangle(const CandidateBoard& board, int bound, Step& step) {
  Step best;
  best.rating = bound;
  for (int r1 = 0; r1 < 9; ++r1) {
    for (int r2 = r1 + 1; r2 < 9; ++r2) {
      for (int c1 = 0; c1 < 9; ++c1) {
        for (int c2 = c1 + 1; c2 < 9; ++c2) {
          // Rows 0,1 with columns 0,4 pass. Rows 0,1 with columns 0,1 lie in one box, and rows 0,4
          // with columns 0,4 spread over four; both are skipped.
          if ((r1 / 3 == r2 / 3) == (c1 / 3 == c2 / 3)) continue;  // two boxes exactly
          const int cells[4] = {r1 * 9 + c1, r1 * 9 + c2, r2 * 9 + c1, r2 * 9 + c2};
          Mask common = kAllDigits;
          bool open = true;
          for (int cell : cells) {
            open = open && board.IsOpen(cell);
            common &= board.Candidates(cell);
          }
          if (!open || Count(common) < 2) continue;
          for (int a = 1; a <= 9; ++a) {
            for (int b = a + 1; b <= 9; ++b) {
              const Mask pair = static_cast<Mask>(Bit(a) | Bit(b));
              if ((common & pair) != pair) continue;
              Step candidate;
              if (CheckRectangle(board, cells, pair, best.rating, candidate) &&
                  candidate.rating < best.rating) {
                best = candidate;
                // No rectangle rates below 45, so the search can end here.
                if (best.rating == 45) {
                  step = best;
                  return true;
                }
              }
            }
          }
        }
      }
    }
  }
  if (best.rating >= bound) return false;
  step = best;
  return true;
}

bool FindBug(const CandidateBoard& board, int, Step& step) {
  // Every open cell but the extra ones holds two candidates; in a BUG each digit would then
  // appear twice in every unit, so a digit seen three times in an extra cell's units is that
  // cell's way out.
  int extras[81], n = 0;
  for (int cell = 0; cell < 81; ++cell) {
    if (!board.IsOpen(cell)) continue;
    const int k = Count(board.Candidates(cell));
    if (k > 2) extras[n++] = cell;
  }
  // Without an extra cell there is no way out to point at, and boards with more than six are not
  // tried.
  if (n == 0 || n > 6) return false;
  Mask extra_digit[81] = {};
  for (int i = 0; i < n; ++i) {
    const int cell = extras[i];
    for (int d = 1; d <= 9; ++d) {
      if (!board.Has(cell, d)) continue;
      bool three = true;
      for (int unit : Geo().cell_units[cell]) three = three && std::popcount(board.Positions(unit, d)) == 3;
      if (three) extra_digit[cell] |= Bit(d);
    }
    // Candidates 2,5,7 with only 7 seen three times leave 3 - 1 = 2, as a BUG needs; any other
    // remainder means this is not the pattern.
    if (Count(board.Candidates(cell)) - Count(extra_digit[cell]) != 2) return false;
  }
  // Without the extra digits, every unit must hold each of its digits exactly twice.
  CandidateBoard bug = board;
  for (int i = 0; i < n; ++i) {
    for (int d = 1; d <= 9; ++d) {
      if (extra_digit[extras[i]] & Bit(d)) bug.Remove(extras[i], d);
    }
  }
  for (int unit = 0; unit < 27; ++unit) {
    for (int d = 1; d <= 9; ++d) {
      const int k = std::popcount(bug.Positions(unit, d));
      // Zero is allowed for digits that have no candidates left in the unit.
      if (k != 0 && k != 2) return false;
    }
  }
  step.cells.assign(extras, extras + n);
  // With one extra cell, its extra digit is the only escape from the BUG, so it is placed.
  if (n == 1) {
    if (Count(extra_digit[extras[0]]) != 1) return false;
    step.Place(extras[0], LowestDigit(extra_digit[extras[0]]));
    step.rating = 56;
    step.proof = "any other digit leaves every cell two candidates, a board with two solutions";
    return true;
  }
  // With several extra cells it is only known that one of them takes its extra digit. That helps
  // only if all share the same single digit.
  Mask shared = extra_digit[extras[0]];
  for (int i = 0; i < n; ++i) shared &= extra_digit[extras[i]];
  if (Count(shared) != 1 || Count(extra_digit[extras[0]]) != 1) return false;
  for (int i = 0; i < n; ++i) {
    if (extra_digit[extras[i]] != shared) return false;
  }
  const int z = LowestDigit(shared);
  // Starts with every bit set, so that intersecting with the peers of each extra cell leaves the
  // cells that see them all. These cannot hold the shared digit, whichever extra cell takes it.
  CellSet seen{~std::uint64_t{0}, ~std::uint64_t{0}};
  for (int i = 0; i < n; ++i) seen = seen & PeerSet(extras[i]);
  for (int cell = 0; cell < 81; ++cell) {
    if (seen.Has(cell) && board.Has(cell, z)) step.Drop(cell, z);
  }
  if (step.removals.empty()) return false;
  step.rating = 57;
  step.proof = "one of the cells with a third candidate holds " + std::to_string(z);
  return true;
}

}  // namespace logic
}  // namespace shudu
