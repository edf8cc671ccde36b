// The rule's first pass as one removal, as far as it is one. Until a call of the first pass
// solves its cell, the units' solved digits stay as they were and each call only takes them
// out of its own list, whatever the order; the order matters for unit singles alone. A call
// takes no single on a digit that another cell of the unit still holds once every cell's
// removal is made: at the time of the call that cell held it too, as a later cell still holds
// all that it had. So every call before the first flagged one below, a call whose list after
// the removals holds one digit or whose last digit no other cell of a unit that it asks holds
// then, is a plain removal. Where no call is flagged, the second pass changes nothing either:
// no cell became solved, so it removes nothing, and it asks each cell's units about the cell's
// last digit on the board as the removals left it, which is what the flags asked. The board is
// then propagated.
//
// A column's rows 0..7 are the lanes of one vector (solver/lanes.h); row 8 goes apart, as a
// plain mask. The steps: the units' solved digits; the removals, and what the units then hold;
// the flags of the boxes' singles; the flags of the diagonal's row and column singles; the
// first flagged call and what the board is.
#include "solver/mask_passes.h"
#include "solver/path_build.h"

namespace shudu {
namespace SEARCH_PATH {
namespace {

// Rows 0..7 of a column.
using Rows = lanes::Halves;

// Sums of a unit's masks: the digits that one of them holds, and those that two do.
struct Held {
  Mask once = 0, twice = 0;
  void Add(Mask mask) {
    twice |= once & mask;
    once |= mask;
  }
};

// Two digits or more.
bool IsOpenMask(Mask mask) { return (mask & (mask - 1)) != 0; }

// All ones when flag is set, else 0: arithmetic in place of a branch, which a given or an
// open cell at random places would mispredict.
Mask AllWhen(bool flag) { return static_cast<Mask>(-static_cast<int>(flag)); }

// The mask of a solved cell, 0 for any other.
Mask SolvedDigit(Mask mask) { return mask & AllWhen(!IsOpenMask(mask)); }

Rows Splat(Mask mask) { return Rows{} + mask; }
// Lanes holding two digits or more; lanes holding no digit, or one.
Rows OpenLanes(Rows masks) { return lanes::WhereSeveral(masks); }
Rows SolvedOrEmpty(Rows masks) { return lanes::WhereAtMostOne(masks); }

// Lane j takes lane j + k; zeros come in at the top.
template <int k>
Rows Down(Rows v) {
  const Rows zero{};
  return __builtin_shufflevector(v, zero, k, k + 1, k + 2, k + 3, k + 4, k + 5, k + 6, k + 7);
}

// Per lane, the highest digit's bit; none of none.
Rows LastDigits(Rows v) {
  v |= v >> 1;
  v |= v >> 2;
  v |= v >> 4;
  v |= v >> 8;
  return v & ~(v >> 1);
}

// Lanes 0..2, 3..5 and 6..7 of a stack's rows are its three boxes: per box, the lanes' union
// at the box's first lane, and what two of them hold.
Held BoxOfLanes(const Rows& once, const Rows& twice, int first) {
  const Rows once1 = Down<1>(once), once2 = Down<2>(once);
  const Rows held_twice = twice | Down<1>(twice) | Down<2>(twice) | (once & once1) |
                          (once & once2) | (once1 & once2);
  const Rows held_once = once | once1 | once2;
  if (first == 6) return {static_cast<Mask>(held_once[6] | once[7]), held_twice[6]};
  return {held_once[first], held_twice[first]};
}

// A board as nine columns: rows 0..7 of column c are the lanes of rows[c], row 8 is last[c].
struct Columns {
  std::array<Rows, 9> rows;
  std::array<Mask, 9> last;
};

Columns ColumnsOf(const CellMasks& masks) {
  Columns columns;
  for (int c = 0; c < 9; ++c) {
    std::memcpy(&columns.rows[c], &masks[9 * c], sizeof(Rows));
    columns.last[c] = masks[9 * c + 8];
  }
  return columns;
}

// The units' solved digits: rows 0..7 as lanes, row 8, each column, each box, and each
// stack's boxes spread over the rows; and the digits solved twice in a row or a column.
struct Solved {
  Rows rows{}, rows_repeated{};
  Mask last_row = 0, last_row_repeated = 0, column_repeated = 0;
  std::array<Mask, 9> column, box;
  std::array<Rows, 3> stack;
};

Solved SolvedDigits(const Columns& columns) {
  Solved solved;
  for (int s = 0; s < 3; ++s) {
    Rows in_stack{};
    Mask last_in_stack = 0;
    for (int c = 3 * s; c < 3 * s + 3; ++c) {
      const Rows digits = columns.rows[c] & SolvedOrEmpty(columns.rows[c]);
      const Mask last_digit = SolvedDigit(columns.last[c]);
      solved.rows_repeated |= solved.rows & digits;
      solved.rows |= digits;
      solved.last_row_repeated |= solved.last_row & last_digit;
      solved.last_row |= last_digit;
      // Distinct digits sum to their union.
      const Mask in_column = lanes::Union(digits) | last_digit;
      solved.column_repeated |= static_cast<Mask>(in_column ^ (lanes::Sum(digits) + last_digit));
      solved.column[c] = in_column;
      in_stack |= digits;
      last_in_stack |= last_digit;
    }
    const Rows in_boxes = in_stack | Down<1>(in_stack) | Down<2>(in_stack);
    solved.box[3 * s] = in_boxes[0];
    solved.box[3 * s + 1] = in_boxes[3];
    solved.box[3 * s + 2] = static_cast<Mask>(in_stack[6] | in_stack[7] | last_in_stack);
    const Mask b0 = solved.box[3 * s], b1 = solved.box[3 * s + 1], b2 = solved.box[3 * s + 2];
    solved.stack[s] = Rows{b0, b0, b0, b1, b1, b1, b2, b2};
  }
  return solved;
}

// The board after every call's removal, what its units then hold, and the calls flagged so far:
// per column, the lanes (rows 0..7) and the bits (row 8 of column c: bit c) of the flagged ones.
struct Removed {
  Columns kept;
  Rows row_once{}, row_twice{}, open{}, empty{};
  std::array<Rows, 9> column_flags;
  Held last_row;
  Mask last_open = 0, last_empty = 0;
  Mask last_column_flags = 0;
  std::array<Held, 9> boxes;
};

// Every open cell loses its units' solved digits; a call left with one digit is flagged, as it
// solves its cell.
Removed Removals(const Columns& columns, const Solved& solved) {
  Removed r;
  for (int s = 0; s < 3; ++s) {
    Rows stack_once{}, stack_twice{};
    Held last_in_stack;
    for (int c = 3 * s; c < 3 * s + 3; ++c) {
      const Rows column = columns.rows[c];
      const Rows open_lanes = OpenLanes(column) | lanes::WhereEmpty(column);
      const Rows k =
          column & ~((solved.rows | Splat(solved.column[c]) | solved.stack[s]) & open_lanes);
      r.kept.rows[c] = k;
      // One digit left: the call solves its cell.
      r.column_flags[c] = open_lanes & lanes::Where<Rows>(k != 0) & SolvedOrEmpty(k);
      r.open |= open_lanes;
      r.empty |= lanes::WhereEmpty(k);
      r.row_twice |= r.row_once & k;
      r.row_once |= k;
      stack_twice |= stack_once & k;
      stack_once |= k;

      const Mask m = columns.last[c];
      const bool last_is_open = IsOpenMask(m) | (m == 0);
      const Mask away = solved.last_row | solved.column[c] | solved.box[3 * s + 2];
      const Mask lk = m & static_cast<Mask>(~(away & AllWhen(last_is_open)));
      r.kept.last[c] = lk;
      r.last_column_flags |= static_cast<Mask>((last_is_open & (lk != 0) & !IsOpenMask(lk)) << c);
      r.last_open |= last_is_open;
      r.last_empty |= lk == 0;
      r.last_row.Add(lk);
      last_in_stack.Add(lk);
    }
    r.boxes[3 * s] = BoxOfLanes(stack_once, stack_twice, 0);
    r.boxes[3 * s + 1] = BoxOfLanes(stack_once, stack_twice, 3);
    Held band2 = BoxOfLanes(stack_once, stack_twice, 6);
    band2.twice |= last_in_stack.twice | (band2.once & last_in_stack.once);
    band2.once |= last_in_stack.once;
    r.boxes[3 * s + 2] = band2;
  }
  return r;
}

// Every open cell asks its box about its last digit: flagged when no other cell holds it.
// Returns the union of the flagged lanes.
Rows FlagBoxSingles(Removed& r) {
  Rows flags{};
  for (int s = 0; s < 3; ++s) {
    const Mask t0 = r.boxes[3 * s].twice, t1 = r.boxes[3 * s + 1].twice,
               t2 = r.boxes[3 * s + 2].twice;
    const Rows twice = Rows{t0, t0, t0, t1, t1, t1, t2, t2};
    for (int c = 3 * s; c < 3 * s + 3; ++c) {
      const Rows k = r.kept.rows[c];
      r.column_flags[c] |= OpenLanes(k) & lanes::WhereEmpty(LastDigits(k) & twice);
      flags |= r.column_flags[c];
      const Mask lk = r.kept.last[c];
      // Both tests always run: a branch here would be mispredicted at about every given.
      const unsigned is_open = IsOpenMask(lk), alone = (LastDigit(lk) & t2) == 0;
      r.last_column_flags |= static_cast<Mask>((is_open & alone) << c);
    }
  }
  return flags;
}

// The diagonal's cells ask their row and column too: in the first pass about the last digit
// left after the row's removal and after the column's, in the second about the last one.
// Bit d: diagonal cell d is flagged.
Mask FlagDiagonalSingles(const Columns& columns, const Solved& solved, const Removed& r) {
  Mask diagonal_flags = 0;
  for (int d = 0; d < 9; ++d) {
    const Mask mask = d < 8 ? columns.rows[d][d] : columns.last[8];
    if (IsSolvedMask(mask)) continue;
    const Mask k = d < 8 ? r.kept.rows[d][d] : r.kept.last[8];
    // The other cells of the row and the column: what they hold.
    const Mask in_row = d < 8 ? static_cast<Mask>(r.row_twice[d] | (r.row_once[d] & ~k))
                              : static_cast<Mask>(r.last_row.twice | (r.last_row.once & ~k));
    Rows others = r.kept.rows[d];
    if (d < 8) others[d] = 0;
    const Mask in_column = lanes::Union(others) | (d < 8 ? r.kept.last[d] : 0);
    const auto held_elsewhere = [](Mask asked, Mask held) {
      const Mask digit = LastDigit(asked);
      return (digit & held) == digit;
    };
    const Mask after_row = mask & static_cast<Mask>(~(d < 8 ? solved.rows[d] : solved.last_row));
    const Mask after_column = after_row & static_cast<Mask>(~solved.column[d]);
    const bool asked_again = IsOpenMask(k);
    const bool flag =
        !held_elsewhere(after_row, in_row) || !held_elsewhere(after_column, in_column) ||
        (asked_again && (!held_elsewhere(k, in_row) || !held_elsewhere(k, in_column)));
    diagonal_flags |= static_cast<Mask>(flag << d);
  }
  return diagonal_flags;
}

// The first flagged cell, column-major; board::kCells when none is. Found cell by cell, only on
// this rarer way.
int FirstFlagged(const Removed& r, Rows flags, Mask diagonal_flags) {
  int first = board::kCells;
  if (!lanes::Any(flags) && r.last_column_flags == 0 && diagonal_flags == 0) return first;
  for (int c = 8; c >= 0; --c) {
    if ((r.last_column_flags >> c) & 1) first = 9 * c + 8;
    for (int row = 7; row >= 0; --row) {
      if (r.column_flags[c][row] != 0) first = 9 * c + row;
    }
  }
  for (int d = 8; d >= 0; --d) {
    if ((diagonal_flags >> d) & 1) first = std::min(first, 10 * d);
  }
  return first;
}

// What the board is after the removals.
BoardState StateAfter(const Solved& solved, const Removed& r) {
  Mask repeated =
      static_cast<Mask>(lanes::Union(solved.rows_repeated) | solved.last_row_repeated |
                        solved.column_repeated);
  // An open cell has lost its box's solved digits: a box's solved digit that two cells hold
  // is held by two solved cells.
  for (int b = 0; b < 9; ++b) repeated |= r.boxes[b].twice & solved.box[b];
  if (lanes::Any(r.empty) || r.last_empty || repeated != 0) return BoardState::kContradictory;
  if (!lanes::Any(r.open) && !r.last_open) return BoardState::kSolved;
  return BoardState::kOpen;
}

}  // namespace

RemovalPass RemoveSolvedDigits(const CellMasks& masks, CellMasks& narrowed) {
  const Columns columns = ColumnsOf(masks);
  const Solved solved = SolvedDigits(columns);
  Removed removed = Removals(columns, solved);
  const Rows flags = FlagBoxSingles(removed);
  const Mask diagonal_flags = FlagDiagonalSingles(columns, solved, removed);
  for (int c = 0; c < 9; ++c) {
    std::memcpy(&narrowed[9 * c], &removed.kept.rows[c], sizeof(Rows));
    narrowed[9 * c + 8] = removed.kept.last[c];
  }
  return {FirstFlagged(removed, flags, diagonal_flags), StateAfter(solved, removed)};
}

}  // namespace SEARCH_PATH
}  // namespace shudu
