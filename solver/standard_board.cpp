// On a standard board a list is its digit mask read in ascending order, so the rule's steps
// become mask operations:
//
//   removal in a unit        L &= ~solved[unit]     (values of the unit's solved cells)
//   unit single on v = max   v held by this cell alone: held[unit][v] == 1
//
// solved[] and held[] (per unit and digit, how many of its masks hold the digit) are kept in
// step with every change, so neither step reads the eight peers. The passes and their order
// are the rule's own: column-major, every call sees the changes made before it.
#include "solver/standard_board.h"

#include <bit>
#include <cstring>

#include "solver/board_geometry.h"

namespace {

using Mask = std::uint16_t;  // bit v for the digit v, 1..9
using board::kCellUnits;

// [m]: a one in the 4-bit count of each digit v whose bit is set in 2 * m. The count of v
// stands at bits 4w..4w+3, w = v + 1 the bit width of the mask whose highest digit is v, so
// that the empty mask (w = 0) meets the count at bits 0..3, always zero.
constexpr std::array<std::uint64_t, 512> MakeCounts() {
  std::array<std::uint64_t, 512> counts{};
  for (unsigned m = 0; m < 512; ++m) {
    for (int v = 1; v <= 9; ++v) {
      if (m & (1u << (v - 1))) counts[m] |= std::uint64_t{1} << (4 * (v + 1));
    }
  }
  return counts;
}

constexpr std::array<std::uint64_t, 512> kCountsOf = MakeCounts();

// A cell's three units and whether it lies on the diagonal (column = row), where the rule asks
// the row and the column for a unit single too.
struct Units {
  std::uint8_t row, column, box;
  bool on_diagonal;
};

constexpr std::array<Units, board::kCells> MakeUnits() {
  std::array<Units, board::kCells> units{};
  for (int i = 0; i < board::kCells; ++i) {
    const board::CellUnits& cell = kCellUnits[i];
    units[i] = {cell.row, cell.column, cell.box, board::ColumnOf(i) == board::RowOf(i)};
  }
  return units;
}

constexpr std::array<Units, board::kCells> kUnits = MakeUnits();

// The highest digit's bit; none of none.
Mask LastDigit(Mask mask) { return static_cast<Mask>((1u << std::bit_width(mask)) >> 1); }

// The passes work on a copy of the masks, so that the compiler need not fear that writing one
// reaches the other arrays. They walk the open cells only, as a set of bits: a solved cell's
// call changes nothing, and a test per cell for it would be mispredicted at about every given.
//
// After a pass in which no cell became solved, the next one removes nothing: every open cell
// was called in it, and that call left out the solved digits of its units, which stayed as they
// were. Such a pass can only take a unit single, on the cell's own last digit, so it first only
// looks for the cell where one is held nowhere else; the calls before that cell would change
// nothing, and from there on the pass goes call by call as ever.
class MaskBoard {
 public:
  // Column by column, so that a column's and its boxes' sums stay in registers: summed cell by
  // cell in memory, each cell would wait for the one before.
  explicit MaskBoard(const CellMasks& masks) : masks_(masks) {
    Mask repeated = 0;  // digits solved twice in some unit
    for (int column = 0; column < 9; ++column) {
      std::uint64_t column_held = 0;
      std::array<std::uint64_t, 3> box_held{};
      Mask column_solved = 0;
      std::array<Mask, 3> box_solved{};
      std::uint64_t open = 0;  // bit r: row r of the column is open
      #pragma GCC unroll 9
      for (int row = 0; row < 9; ++row) {
        const Mask mask = masks_[9 * column + row];
        const std::uint64_t counts = kCountsOf[mask >> 1];
        column_held += counts;
        box_held[row / 3] += counts;
        held_[row] += counts;
        const bool solved = IsSolvedMask(mask);
        const Mask digit = solved ? mask : 0;
        repeated |= (column_solved | box_solved[row / 3] | solved_[row]) & digit;
        column_solved |= digit;
        box_solved[row / 3] |= digit;
        solved_[row] |= digit;
        empty_ |= mask == 0;
        open |= std::uint64_t{!solved} << row;
      }
      held_[9 + column] = column_held;
      solved_[9 + column] = column_solved;
      for (int b = 0; b < 3; ++b) {
        const int box = 18 + 3 * (column / 3) + b;
        repeated |= solved_[box] & box_solved[b];
        held_[box] += box_held[b];
        solved_[box] |= box_solved[b];
      }
      // The column's cells are bits 9 column .. 9 column + 8 of the two words.
      const int first = 9 * column;
      if (first < 64) open_[0] |= open << first;
      if (first >= 64) {
        open_[1] |= open << (first - 64);
      } else if (first + 9 > 64) {
        open_[1] |= open >> (64 - first);
      }
    }
    conflict_ = repeated != 0;
  }

  // Passes until one changes nothing; then what the board is, the masks copied back. The
  // first pass starts at cell first: the calls before it are made already, and changed_before
  // says whether one of them changed its cell (none solved one).
  BoardState Passes(CellMasks& masks, int first = 0, bool changed_before = false) {
    bool singles_only = false;
    for (bool changed = changed_before;; changed = false, first = 0) {
      solved_in_pass_ = false;
      // In a pass of singles only, the first diagonal cell whose row or column has one: the
      // walk asks the other cells before it only about their box.
      const int line_single = singles_only ? FirstLineSingle() : 0;
      #pragma GCC unroll 2
      for (int w = 0; w < 2; ++w) {
        // A call changes only its own cell, so the walk may go over the set as it was.
        for (std::uint64_t open = open_[w] & From(w, first); open != 0; open &= open - 1) {
          const int i = 64 * w + std::countr_zero(open);
          if (singles_only) {
            if (i != line_single && !IsUnitSingle(kUnits[i].box, masks_[i])) continue;
            singles_only = false;
          }
          if (NarrowCell(i)) changed = true;
        }
      }
      if (!changed) break;
      singles_only = !solved_in_pass_;
    }
    masks = masks_;
    if (empty_ || conflict_) return BoardState::kContradictory;
    return (open_[0] | open_[1]) == 0 ? BoardState::kSolved : BoardState::kOpen;
  }

 private:
  // The bits of word w that stand for cells first and later.
  static std::uint64_t From(int w, int first) {
    const int shift = first - 64 * w;
    if (shift <= 0) return ~std::uint64_t{0};
    return shift >= 64 ? 0 : ~std::uint64_t{0} << shift;
  }

  // One call of the rule on cell i, an open cell; true when its mask changed. Only a single of
  // the row or the column can repeat a solved digit: the others come after all three removals.
  bool NarrowCell(int i) {
    const Units units = kUnits[i];
    const Mask entry = masks_[i];
    Mask mask = entry & static_cast<Mask>(~solved_[units.row]);
    if (units.on_diagonal && IsUnitSingle(units.row, mask)) {
      return Solve(i, units, LastDigit(mask), true);
    }
    mask &= static_cast<Mask>(~solved_[units.column]);
    if (units.on_diagonal && IsUnitSingle(units.column, mask)) {
      return Solve(i, units, LastDigit(mask), true);
    }
    mask &= static_cast<Mask>(~solved_[units.box]);
    if (IsUnitSingle(units.box, mask)) return Solve(i, units, LastDigit(mask), false);
    if (mask == entry) return false;
    if (IsSolvedMask(mask)) return Solve(i, units, mask, false);
    empty_ |= mask == 0;
    Narrow(i, units, mask);
    return true;
  }

  // The first open cell of the diagonal whose row or column holds the cell's last digit
  // nowhere else, 81 when there is none.
  int FirstLineSingle() const {
    for (int i = 0; i < board::kCells; i += 10) {
      const Units units = kUnits[i];
      const Mask mask = masks_[i];
      if (IsSolvedMask(mask)) continue;
      if (IsUnitSingle(units.row, mask) || IsUnitSingle(units.column, mask)) return i;
    }
    return board::kCells;
  }

  // The list's last (largest) value is held by no other cell of the unit: the cell's own
  // mask, which holds it, is the unit's only one. Never for an empty list.
  bool IsUnitSingle(int unit, Mask mask) const {
    return ((held_[unit] >> (4 * std::bit_width(mask))) & 0xF) == 1;
  }

  // Cell i, open, now holds mask, fewer digits than before.
  void Narrow(int i, Units units, Mask mask) {
    const std::uint64_t removed = kCountsOf[(masks_[i] & ~mask) >> 1];
    held_[units.row] -= removed;
    held_[units.column] -= removed;
    held_[units.box] -= removed;
    masks_[i] = mask;
  }

  // Cell i, open, now holds the one digit; may_repeat when a unit may hold it solved already.
  bool Solve(int i, Units units, Mask digit, bool may_repeat) {
    Narrow(i, units, digit);
    if (may_repeat) {
      conflict_ |= ((solved_[units.row] | solved_[units.column] | solved_[units.box]) & digit) != 0;
    }
    MarkSolved(units, digit);
    open_[i / 64] &= ~(std::uint64_t{1} << (i % 64));
    solved_in_pass_ = true;
    return true;
  }

  void MarkSolved(Units units, Mask digit) {
    solved_[units.row] |= digit;
    solved_[units.column] |= digit;
    solved_[units.box] |= digit;
  }

  CellMasks masks_;
  std::array<Mask, 27> solved_{};  // [unit]: the digits of its solved cells
  // [unit]: per digit v, at bits 4(v+1).., how many of the unit's masks hold v.
  std::array<std::uint64_t, 27> held_{};
  // The cells without exactly one digit: cell i is bit i % 64 of word i / 64.
  std::array<std::uint64_t, 2> open_{};
  bool empty_ = false;     // some cell holds no digit
  bool conflict_ = false;  // some unit holds a digit solved twice
  bool solved_in_pass_ = false;
};

// The first pass as one removal, as far as it is one. Until a call of the first pass solves its
// cell, the units' solved digits stay as they were and each call only takes them out of its
// own list, whatever the order; the order matters for unit singles alone. A call takes no
// single on a digit that another cell of the unit still holds once every cell's removal is
// made: at the time of the call that cell held it too, as a later cell still holds all that it
// had. So every call before the first flagged one below, a call whose list after the removals
// holds one digit or whose last digit no other cell of a unit that it asks holds then, is a
// plain removal. Where no call is flagged, the second pass changes nothing either: no cell
// became solved, so it removes nothing, and it asks each cell's units about the cell's last
// digit on the board as the removals left it, which is what the flags asked. The board is then
// propagated.
struct RemovalPass {
  int first_flagged;  // the first flagged call's cell; board::kCells when none is
  BoardState state;   // what the board is when none is
};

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

// Rows 0..7 of a column as the lanes of one 128-bit vector (GCC's and Clang's vector
// extensions; SSE2, which every x86-64 has); row 8 goes apart, as a plain mask.
typedef Mask Rows __attribute__((vector_size(16)));
// What comparing two vectors gives: per lane all ones (true) or 0.
typedef std::int16_t RowTests __attribute__((vector_size(16)));

Rows AsRows(RowTests tests) { return reinterpret_cast<Rows>(tests); }
Rows Splat(Mask mask) { return Rows{} + mask; }
Rows OpenLanes(Rows masks) { return AsRows((masks & (masks - 1)) != 0); }
// Lanes holding no digit, or one.
Rows SolvedOrEmpty(Rows masks) { return AsRows((masks & (masks - 1)) == 0); }

// Lane j takes lane j + k; zeros come in at the top.
template <int k>
Rows Down(Rows v) {
  const Rows zero{};
  return __builtin_shufflevector(v, zero, k, k + 1, k + 2, k + 3, k + 4, k + 5, k + 6, k + 7);
}

// The union of the eight lanes.
Mask Union(Rows v) {
  v |= __builtin_shufflevector(v, v, 4, 5, 6, 7, 0, 1, 2, 3);
  v |= __builtin_shufflevector(v, v, 2, 3, 0, 1, 6, 7, 4, 5);
  v |= __builtin_shufflevector(v, v, 1, 0, 3, 2, 5, 4, 7, 6);
  return v[0];
}
Mask Sum(Rows v) {
  v += __builtin_shufflevector(v, v, 4, 5, 6, 7, 0, 1, 2, 3);
  v += __builtin_shufflevector(v, v, 2, 3, 0, 1, 6, 7, 4, 5);
  v += __builtin_shufflevector(v, v, 1, 0, 3, 2, 5, 4, 7, 6);
  return v[0];
}
bool Any(Rows v) { return Union(v) != 0; }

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

// narrowed: every cell's list after its removal in the first pass, the solved cells as they
// are. Column c's rows 0..7 are the lanes of column[c], its row 8 is last[c].
RemovalPass RemoveSolvedDigits(const CellMasks& masks, CellMasks& narrowed) {
  std::array<Rows, 9> column;
  std::array<Mask, 9> last;
  for (int c = 0; c < 9; ++c) {
    std::memcpy(&column[c], &masks[9 * c], sizeof(Rows));
    last[c] = masks[9 * c + 8];
  }

  // The units' solved digits: rows 0..7 as lanes, row 8, each column, each box.
  Rows row_solved{}, row_repeated{};
  Mask last_row_solved = 0, last_row_repeated = 0, column_repeated = 0;
  std::array<Mask, 9> column_solved, box_solved;
  std::array<Rows, 3> stack_solved;
  for (int s = 0; s < 3; ++s) {
    Rows in_stack{};
    Mask last_in_stack = 0;
    for (int c = 3 * s; c < 3 * s + 3; ++c) {
      const Rows digits = column[c] & SolvedOrEmpty(column[c]);
      const Mask last_digit = SolvedDigit(last[c]);
      row_repeated |= row_solved & digits;
      row_solved |= digits;
      last_row_repeated |= last_row_solved & last_digit;
      last_row_solved |= last_digit;
      // Distinct digits sum to their union.
      const Mask in_column = Union(digits) | last_digit;
      column_repeated |= static_cast<Mask>(in_column ^ (Sum(digits) + last_digit));
      column_solved[c] = in_column;
      in_stack |= digits;
      last_in_stack |= last_digit;
    }
    const Rows in_boxes = in_stack | Down<1>(in_stack) | Down<2>(in_stack);
    box_solved[3 * s] = in_boxes[0];
    box_solved[3 * s + 1] = in_boxes[3];
    box_solved[3 * s + 2] = static_cast<Mask>(in_stack[6] | in_stack[7] | last_in_stack);
    const Mask b0 = box_solved[3 * s], b1 = box_solved[3 * s + 1], b2 = box_solved[3 * s + 2];
    stack_solved[s] = Rows{b0, b0, b0, b1, b1, b1, b2, b2};
  }

  // The removals, and what the units then hold.
  std::array<Rows, 9> kept;
  std::array<Mask, 9> last_kept;
  Rows row_once{}, row_twice{}, flags{}, open{}, empty{};
  std::array<Rows, 9> column_flags;
  Held last_row;
  Mask last_open = 0, last_empty = 0;
  Mask last_column_flags = 0;  // bit c: row 8 of column c flagged
  std::array<Held, 9> boxes;
  for (int s = 0; s < 3; ++s) {
    Rows stack_once{}, stack_twice{};
    Held last_in_stack;
    for (int c = 3 * s; c < 3 * s + 3; ++c) {
      const Rows open_lanes = OpenLanes(column[c]) | AsRows(column[c] == 0);
      const Rows k = column[c] & ~((row_solved | Splat(column_solved[c]) | stack_solved[s]) &
                                   open_lanes);
      kept[c] = k;
      // One digit left: the call solves its cell.
      column_flags[c] = open_lanes & AsRows(k != 0) & SolvedOrEmpty(k);
      open |= open_lanes;
      empty |= AsRows(k == 0);
      row_twice |= row_once & k;
      row_once |= k;
      stack_twice |= stack_once & k;
      stack_once |= k;

      const Mask m = last[c];
      const bool last_is_open = IsOpenMask(m) | (m == 0);
      const Mask away = last_row_solved | column_solved[c] | box_solved[3 * s + 2];
      const Mask lk = m & static_cast<Mask>(~(away & AllWhen(last_is_open)));
      last_kept[c] = lk;
      last_column_flags |= static_cast<Mask>((last_is_open & (lk != 0) & !IsOpenMask(lk)) << c);
      last_open |= last_is_open;
      last_empty |= lk == 0;
      last_row.Add(lk);
      last_in_stack.Add(lk);
    }
    boxes[3 * s] = BoxOfLanes(stack_once, stack_twice, 0);
    boxes[3 * s + 1] = BoxOfLanes(stack_once, stack_twice, 3);
    Held band2 = BoxOfLanes(stack_once, stack_twice, 6);
    band2.twice |= last_in_stack.twice | (band2.once & last_in_stack.once);
    band2.once |= last_in_stack.once;
    boxes[3 * s + 2] = band2;
  }

  // Every open cell asks its box about its last digit.
  for (int s = 0; s < 3; ++s) {
    const Mask t0 = boxes[3 * s].twice, t1 = boxes[3 * s + 1].twice, t2 = boxes[3 * s + 2].twice;
    const Rows twice = Rows{t0, t0, t0, t1, t1, t1, t2, t2};
    for (int c = 3 * s; c < 3 * s + 3; ++c) {
      const Rows k = kept[c];
      column_flags[c] |= OpenLanes(k) & AsRows((LastDigits(k) & twice) == 0);
      flags |= column_flags[c];
      const Mask lk = last_kept[c];
      // Both tests always run: a branch here would be mispredicted at about every given.
      const unsigned open = IsOpenMask(lk), alone = (LastDigit(lk) & t2) == 0;
      last_column_flags |= static_cast<Mask>((open & alone) << c);
    }
  }

  // The diagonal's cells ask their row and column too: in the first pass about the last digit
  // left after the row's removal and after the column's, in the second about the last one.
  Mask diagonal_flags = 0;
  for (int d = 0; d < 9; ++d) {
    const Mask mask = d < 8 ? column[d][d] : last[8];
    if (IsSolvedMask(mask)) continue;
    const Mask k = d < 8 ? kept[d][d] : last_kept[8];
    // The other cells of the row and the column: what they hold.
    const Mask in_row = d < 8 ? static_cast<Mask>(row_twice[d] | (row_once[d] & ~k))
                              : static_cast<Mask>(last_row.twice | (last_row.once & ~k));
    Rows others = kept[d];
    if (d < 8) others[d] = 0;
    const Mask in_column = Union(others) | (d < 8 ? last_kept[d] : 0);
    const auto held_elsewhere = [](Mask asked, Mask held) {
      const Mask digit = LastDigit(asked);
      return (digit & held) == digit;
    };
    const Mask after_row = mask & static_cast<Mask>(~(d < 8 ? row_solved[d] : last_row_solved));
    const Mask after_column = after_row & static_cast<Mask>(~column_solved[d]);
    const bool asked_again = IsOpenMask(k);
    const bool flag =
        !held_elsewhere(after_row, in_row) || !held_elsewhere(after_column, in_column) ||
        (asked_again && (!held_elsewhere(k, in_row) || !held_elsewhere(k, in_column)));
    diagonal_flags |= static_cast<Mask>(flag << d);
  }

  for (int c = 0; c < 9; ++c) {
    std::memcpy(&narrowed[9 * c], &kept[c], sizeof(Rows));
    narrowed[9 * c + 8] = last_kept[c];
  }
  int first = board::kCells;
  if (Any(flags) || last_column_flags != 0 || diagonal_flags != 0) {
    // Found again cell by cell, only on this rarer way.
    for (int c = 8; c >= 0; --c) {
      if ((last_column_flags >> c) & 1) first = 9 * c + 8;
      for (int row = 7; row >= 0; --row) {
        if (column_flags[c][row] != 0) first = 9 * c + row;
      }
    }
    for (int d = 8; d >= 0; --d) {
      if ((diagonal_flags >> d) & 1) first = std::min(first, 10 * d);
    }
  }
  Mask repeated = static_cast<Mask>(Union(row_repeated) | last_row_repeated | column_repeated);
  // An open cell has lost its box's solved digits: a box's solved digit that two cells hold
  // is held by two solved cells.
  for (int b = 0; b < 9; ++b) repeated |= boxes[b].twice & box_solved[b];
  BoardState state = BoardState::kOpen;
  if (Any(empty) || last_empty || repeated != 0) {
    state = BoardState::kContradictory;
  } else if (!Any(open) && !last_open) {
    state = BoardState::kSolved;
  }
  return {first, state};
}

// Nine values strictly ascending within 1..9 can only be 1, 2, ..., 9: the list of every open
// cell of a board as read, tested as one block.
constexpr std::array<std::int32_t, CandidateList::kCapacity> kAllDigits = {1, 2, 3, 4, 5,
                                                                          6, 7, 8, 9};

// The values strictly ascending within 1..9.
bool IsStandardList(const CandidateList& list) {
  if (list.Size() == CandidateList::kCapacity) {
    return std::memcmp(list.begin(), kAllDigits.data(), sizeof kAllDigits) == 0;
  }
  // One value is ascending by itself, so one test covers solved and open cells.
  std::int32_t previous = 0;
  #pragma GCC unroll 9
  for (const std::int32_t value : list) {
    if (value <= previous || value > 9) return false;
    previous = value;
  }
  return true;
}

}  // namespace

bool IsStandardBoard(const CellGrid& board) {
  CellMasks masks;
  return ReadStandardMasks(board, masks);
}

bool ReadStandardMasks(const CellGrid& board, CellMasks& masks) {
  for (int i = 0; i < board::kCells; ++i) {
    const CandidateList& list = board.AtIndex(i).candidates;
    if (!IsStandardList(list)) return false;
    masks[i] = list.DigitMask();
  }
  return true;
}

BoardState PropagateMasks(CellMasks& masks) {
  CellMasks narrowed;
  const RemovalPass pass = RemoveSolvedDigits(masks, narrowed);
  if (pass.first_flagged == board::kCells) {
    masks = narrowed;
    return pass.state;
  }
  // The calls before the flagged one are made; the exact passes go on from there.
  const std::size_t made = sizeof(Mask) * static_cast<std::size_t>(pass.first_flagged);
  const bool changed = std::memcmp(masks.data(), narrowed.data(), made) != 0;
  std::memcpy(masks.data(), narrowed.data(), made);
  return MaskBoard(masks).Passes(masks, pass.first_flagged, changed);
}

void WriteMasks(const CellMasks& masks, CellGrid& board) {
  for (int i = 0; i < board::kCells; ++i) {
    board.AtIndex(i).candidates = CandidateList::DigitsOf(masks[i]);
  }
}
