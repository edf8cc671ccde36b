// Naked and hidden subsets in a unit, and fish on one digit across lines.
#include <bit>

#include "logic/techniques.h"

namespace shudu {
namespace logic {
namespace {

// Digits come out in ascending order: 2 and 5 give "2,5", and an empty mask gives an empty text.
// FindFish passes sets of lines through here as well.
std::string DigitsText(Mask digits, const char* separator = ",") {
  std::string text;
  for (int d = 1; d <= 9; ++d) {
    if (digits & Bit(d)) text += (text.empty() ? "" : separator) + std::to_string(d);
  }
  return text;
}

// N open cells of a unit whose candidates together are N digits: the unit's other cells lose
// those digits.
bool FindNakedSet(const CandidateBoard& board, int size, Step& step) {
  // Units run rows (0-8), columns (9-17), boxes (18-26), and the first set that removes something
  // wins.
  for (int unit = 0; unit < 27; ++unit) {
    const auto& cells = UnitCells(unit);
    unsigned usable = 0;
    for (int k = 0; k < 9; ++k) {
      const int n = std::popcount(static_cast<unsigned>(board.Candidates(cells[k])));
      // A cell with one candidate is a naked single and stays out; a cell with more candidates
      // than size could not belong to a set of that size.
      if (board.IsOpen(cells[k]) && n >= 2 && n <= size) usable |= 1u << k;
    }
    // Subtracting one and masking walks through every non-empty subset of usable, from the largest
    // value down: 1011 is followed by 1010, 1001, 1000, 0011, 0010 and 0001, then 0 ends the loop.
    for (unsigned set = usable; set; set = (set - 1) & usable) {
      if (std::popcount(set) != size) continue;
      Mask digits = 0;
      for (unsigned p = set; p; p &= p - 1) digits |= board.Candidates(cells[std::countr_zero(p)]);
      // The cells need not each hold all the digits: 1,2 with 2,3 and 1,3 makes three cells over
      // three digits, a naked triple.
      if (std::popcount(static_cast<unsigned>(digits)) != size) continue;
      step.removals.clear();
      for (int k = 0; k < 9; ++k) {
        if (!(set >> k & 1)) step.DropAll(cells[k], board.Candidates(cells[k]) & digits);
      }
      // A set that removes nothing would leave the board as it was, so the search goes on to the
      // next one.
      if (step.removals.empty()) continue;
      step.cells.clear();
      for (unsigned p = set; p; p &= p - 1) step.cells.push_back(cells[std::countr_zero(p)]);
      step.units = {unit};
      step.proof = DigitsText(digits) + " fill " + std::to_string(size) + " cells of " + UnitName(unit);
      return true;
    }
  }
  return false;
}

// N digits that in a unit fit only in N cells: those cells lose their other candidates.
bool FindHiddenSet(const CandidateBoard& board, int size, Step& step) {
  for (int unit = 0; unit < 27; ++unit) {
    unsigned positions[10] = {};
    Mask usable = 0;
    for (int d = 1; d <= 9; ++d) {
      positions[d] = board.Positions(unit, d);
      const int n = std::popcount(positions[d]);
      // Unlike the cells of a naked set, a digit with a single place may join here; only digits
      // with no place, or with more than size places, are left out.
      if (n >= 1 && n <= size) usable |= Bit(d);
    }
    for (unsigned digits = usable; digits; digits = (digits - 1) & usable) {
      if (std::popcount(digits) != size) continue;
      unsigned where = 0;
      for (int d = 1; d <= 9; ++d) {
        if (digits & Bit(d)) where |= positions[d];
      }
      // If 4 and 7 both fit only at places 0 and 5 of the unit, where has two bits for two digits,
      // so those two cells must take 4 and 7 and lose all else.
      if (std::popcount(where) != size) continue;
      step.removals.clear();
      step.cells.clear();
      for (unsigned p = where; p; p &= p - 1) {
        const int cell = UnitCells(unit)[std::countr_zero(p)];
        step.cells.push_back(cell);
        step.DropAll(cell, board.Candidates(cell) & static_cast<Mask>(~digits));
      }
      if (step.removals.empty()) continue;
      step.units = {unit};
      step.proof = DigitsText(static_cast<Mask>(digits)) + " in " + UnitName(unit) + " lie only in " +
                   std::to_string(size) + " cells";
      return true;
    }
  }
  return false;
}

// N lines (rows, or columns) whose candidates of a digit lie in N cross lines: the cross
// lines' other cells lose the digit.
bool FindFish(const CandidateBoard& board, int size, Step& step) {
  for (int d = 1; d <= 9; ++d) {
    for (int kind = 0; kind < 2; ++kind) {
      // Kind 0 takes rows as lines (units 0-8) and columns as cross lines (units 9-17); kind 1
      // swaps them.
      const int base0 = kind * 9, cross0 = (1 - kind) * 9;
      unsigned positions[9];
      unsigned usable = 0;
      for (int line = 0; line < 9; ++line) {
        positions[line] = board.Positions(base0 + line, d);
        const int n = std::popcount(positions[line]);
        if (n >= 2 && n <= size) usable |= 1u << line;
      }
      for (unsigned lines = usable; lines; lines = (lines - 1) & usable) {
        if (std::popcount(lines) != size) continue;
        unsigned cover = 0;
        for (unsigned p = lines; p; p &= p - 1) cover |= positions[std::countr_zero(p)];
        // With size 2, a digit at places 2 and 6 of both row units 1 and 4 gives a cover of two
        // bits, so column units 11 and 15 lose it outside those rows. This needs place k of a row
        // to lie in column k, and place k of a column in row k.
        if (std::popcount(cover) != size) continue;
        step.removals.clear();
        for (unsigned c = cover; c; c &= c - 1) {
          const int cross = cross0 + std::countr_zero(c);
          for (int cell : UnitCells(cross)) {
            const int line = kind == 0 ? RowOf(cell) : ColumnOf(cell);
            // The chosen lines keep the digit, since their candidates are the fish itself.
            if (!(lines >> line & 1) && board.Has(cell, d)) step.Drop(cell, d);
          }
        }
        if (step.removals.empty()) continue;
        step.cells.clear();
        step.units.clear();
        for (unsigned p = lines; p; p &= p - 1) {
          const int line = std::countr_zero(p);
          step.units.push_back(base0 + line);
          for (int cell : UnitCells(base0 + line)) {
            if (board.Has(cell, d)) step.cells.push_back(cell);
          }
        }
        const char* kinds = kind == 0 ? "rows " : "columns ";
        const char* crosses = kind == 0 ? " columns " : " rows ";
        step.proof = std::to_string(d) + " in " + kinds + DigitsText(static_cast<Mask>(lines), " and ") +
                     " lies only in" + crosses + DigitsText(static_cast<Mask>(cover), " and ");
        return true;
      }
    }
  }
  return false;
}

}  // namespace

// The size alone tells these finders apart and decides their table entry. They ignore bound and
// leave step.rating untouched, so the rating has to come from the table.
bool FindNakedPair(const CandidateBoard& b, int, Step& s) { return FindNakedSet(b, 2, s); }
bool FindNakedTriple(const CandidateBoard& b, int, Step& s) { return FindNakedSet(b, 3, s); }
bool FindNakedQuad(const CandidateBoard& b, int, Step& s) { return FindNakedSet(b, 4, s); }
bool FindHiddenPair(const CandidateBoard& b, int, Step& s) { return FindHiddenSet(b, 2, s); }
bool FindHiddenTriple(const CandidateBoard& b, int, Step& s) { return FindHiddenSet(b, 3, s); }
bool FindHiddenQuad(const CandidateBoard& b, int, Step& s) { return FindHiddenSet(b, 4, s); }
bool FindXWing(const CandidateBoard& b, int, Step& s) { return FindFish(b, 2, s); }
bool FindSwordfish(const CandidateBoard& b, int, Step& s) { return FindFish(b, 3, s); }
bool FindJellyfish(const CandidateBoard& b, int, Step& s) { return FindFish(b, 4, s); }

}  // namespace logic
}  // namespace shudu
