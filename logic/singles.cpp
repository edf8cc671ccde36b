// Singles and intersections, and their direct forms: an intersection or a hidden pair or
// triple counted only for the hidden single it leaves behind.
#include <bit>

#include "logic/techniques.h"

namespace shudu {
namespace logic {
namespace {

int SingleCell(unsigned positions) { return std::countr_zero(positions); }

bool HiddenSingleIn(const CandidateBoard& board, int first_unit, int last_unit, Step& step) {
  for (int unit = first_unit; unit <= last_unit; ++unit) {
    for (int d = 1; d <= 9; ++d) {
      const unsigned positions = board.Positions(unit, d);
      if (std::popcount(positions) != 1) continue;
      const int cell = UnitCells(unit)[SingleCell(positions)];
      step.Place(cell, d);
      step.cells = {cell};
      step.units = {unit};
      step.proof = "the only " + std::to_string(d) + " in " + UnitName(unit);
      return true;
    }
  }
  return false;
}

// The hidden single the removals leave in a unit of a changed cell, if any: the board with
// those candidates gone has one place left for a removed digit. A direct step counts only a
// single in a unit of the kind its own unit is (a box's pointing, a box; a row's hidden pair,
// a row), as the rating's scale does.
bool HiddenSingleAfter(const CandidateBoard& board, const std::vector<Removal>& removals,
                       Placement& single, int& unit_of_single, int kind) {
  CandidateBoard after = board;
  for (const Removal& r : removals) after.Remove(r.cell, r.digit);
  for (const Removal& r : removals) {
    for (int unit : Geo().cell_units[r.cell]) {
      if (unit / 9 != kind) continue;
      const unsigned positions = after.Positions(unit, r.digit);
      if (std::popcount(positions) != 1) continue;
      single = {UnitCells(unit)[SingleCell(positions)], r.digit};
      unit_of_single = unit;
      return true;
    }
  }
  return false;
}

// Pointing (a box's candidates of a digit all in one line: the rest of the line loses them)
// when pointing is true, else claiming (a line's all in one box: the rest of the box loses
// them). A direct step keeps only an intersection that leaves a hidden single, and places it.
bool FindIntersection(const CandidateBoard& board, bool pointing, bool direct, Step& step) {
  const int first = pointing ? 18 : 0, last = pointing ? 26 : 17;
  for (int base = first; base <= last; ++base) {
    for (int d = 1; d <= 9; ++d) {
      const unsigned positions = board.Positions(base, d);
      if (std::popcount(positions) < 2) continue;
      // The one other unit holding every position, if any.
      int cover = -1;
      for (int kind = 0; kind < 3 && cover < 0; ++kind) {
        if (kind == base / 9) continue;
        int shared = -1;
        for (unsigned p = positions; p; p &= p - 1) {
          const int unit = Geo().cell_units[UnitCells(base)[SingleCell(p)]][kind];
          if (shared == -1) shared = unit;
          else if (shared != unit) shared = -2;
        }
        if (shared >= 0) cover = shared;
      }
      if (cover < 0) continue;
      std::vector<Removal> removals;
      for (int cell : UnitCells(cover)) {
        if (board.Has(cell, d) && Geo().cell_units[cell][base / 9] != base) {
          removals.push_back({static_cast<std::uint8_t>(cell), static_cast<std::uint8_t>(d)});
        }
      }
      if (removals.empty()) continue;
      step.cells.clear();
      for (unsigned p = positions; p; p &= p - 1) step.cells.push_back(UnitCells(base)[SingleCell(p)]);
      step.units = {base, cover};
      step.proof = std::to_string(d) + " in " + UnitName(base) + " lies only in " + UnitName(cover);
      if (direct) {
        Placement single;
        int unit;
        if (!HiddenSingleAfter(board, removals, single, unit, base / 9)) continue;
        step.Place(single.cell, single.digit);
        step.proof += ", leaving " + CellName(single.cell) + " the only " +
                      std::to_string(single.digit) + " in " + UnitName(unit);
      } else {
        step.removals = removals;
      }
      return true;
    }
  }
  return false;
}

// A hidden pair or triple whose removals leave a hidden single: the single is placed.
bool FindDirectHiddenSet(const CandidateBoard& board, int size, Step& step) {
  for (int unit = 0; unit < 27; ++unit) {
    unsigned positions[10] = {};
    Mask open_digits = 0;
    for (int d = 1; d <= 9; ++d) {
      positions[d] = board.Positions(unit, d);
      const int n = std::popcount(positions[d]);
      if (n >= 2 && n <= size) open_digits |= Bit(d);
    }
    for (unsigned digits = open_digits; digits; digits = (digits - 1) & open_digits) {
      if (std::popcount(digits) != size) continue;
      unsigned cells = 0;
      for (int d = 1; d <= 9; ++d) {
        if (digits & Bit(d)) cells |= positions[d];
      }
      if (std::popcount(cells) != size) continue;
      std::vector<Removal> removals;
      std::vector<int> set_cells;
      for (unsigned p = cells; p; p &= p - 1) {
        const int cell = UnitCells(unit)[SingleCell(p)];
        set_cells.push_back(cell);
        for (int e = 1; e <= 9; ++e) {
          if (board.Has(cell, e) && !(digits & Bit(e))) {
            removals.push_back({static_cast<std::uint8_t>(cell), static_cast<std::uint8_t>(e)});
          }
        }
      }
      Placement single;
      int single_unit;
      if (removals.empty() || !HiddenSingleAfter(board, removals, single, single_unit, unit / 9)) {
        continue;
      }
      step.Place(single.cell, single.digit);
      step.cells = set_cells;
      step.units = {unit, single_unit};
      std::string names;
      for (int d = 1; d <= 9; ++d) {
        if (digits & Bit(d)) names += (names.empty() ? "" : ",") + std::to_string(d);
      }
      step.proof = names + " in " + UnitName(unit) + " only in " + std::to_string(size) +
                   " cells, leaving " + CellName(single.cell) + " the only " +
                   std::to_string(single.digit) + " in " + UnitName(single_unit);
      return true;
    }
  }
  return false;
}

}  // namespace

bool FindHiddenSingleInBox(const CandidateBoard& board, int, Step& step) {
  return HiddenSingleIn(board, 18, 26, step);
}

// The last open cell of a row or a column; its box's last one is a hidden single there.
bool FindFullHouse(const CandidateBoard& board, int, Step& step) {
  for (int unit = 0; unit < 18; ++unit) {
    int open = -1, count = 0;
    for (int cell : UnitCells(unit)) {
      if (board.IsOpen(cell)) {
        open = cell;
        ++count;
      }
    }
    if (count != 1 || board.Candidates(open) == 0) continue;
    const int d = LowestDigit(board.Candidates(open));
    step.Place(open, d);
    step.cells = {open};
    step.units = {unit};
    step.proof = "the last open cell of " + UnitName(unit);
    return true;
  }
  return false;
}
bool FindHiddenSingleInLine(const CandidateBoard& board, int, Step& step) {
  return HiddenSingleIn(board, 0, 17, step);
}
bool FindDirectPointing(const CandidateBoard& board, int, Step& step) {
  return FindIntersection(board, true, true, step);
}
bool FindDirectClaiming(const CandidateBoard& board, int, Step& step) {
  return FindIntersection(board, false, true, step);
}
bool FindPointing(const CandidateBoard& board, int, Step& step) {
  return FindIntersection(board, true, false, step);
}
bool FindClaiming(const CandidateBoard& board, int, Step& step) {
  return FindIntersection(board, false, false, step);
}
bool FindDirectHiddenPair(const CandidateBoard& board, int, Step& step) {
  return FindDirectHiddenSet(board, 2, step);
}
bool FindDirectHiddenTriple(const CandidateBoard& board, int, Step& step) {
  return FindDirectHiddenSet(board, 3, step);
}

bool FindNakedSingle(const CandidateBoard& board, int, Step& step) {
  for (int cell = 0; cell < 81; ++cell) {
    const Mask m = board.Candidates(cell);
    if (board.IsOpen(cell) && std::popcount(static_cast<unsigned>(m)) == 1) {
      step.Place(cell, LowestDigit(m));
      step.cells = {cell};
      step.proof = "the only candidate left in " + CellName(cell);
      return true;
    }
  }
  return false;
}

}  // namespace logic
}  // namespace shudu
