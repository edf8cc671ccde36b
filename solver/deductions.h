// The search's deductions on a bit board: naked singles, hidden singles in all 27 units and
// box-line interactions, to a fixpoint. Each removes only places that no solution of the board
// uses. Built once per search path (solver/path_build.h).
#pragma once

#include "solver/bit_board.h"
#include "solver/path_build.h"

namespace shudu {
namespace SEARCH_PATH {

// Places every open cell left with one digit, until there is none. False when a cell is left
// with no digit at all (two equal givens in one unit end here too).
inline bool PlaceNakedSingles(Board& board) {
  // Each round places at least one cell or ends the loop.
  while (true) {
    const DigitCounts held = CountDigits(board.cells_of);
    if (Any(board.open & ~held.once)) return false;
    const Bits singles_of = board.open & ~held.twice;
    if (!Any(singles_of)) return true;
    const std::array<Bits, 4> digit_bits = DigitBitsOf(board.cells_of);
    // The four boards turned about: codes[k] holds stack k's word of each, so that a cell's
    // bit in the four, shifted to the top, gives its digit in one step.
    const Bits low01 = __builtin_shufflevector(digit_bits[0], digit_bits[1], 0, 4, 1, 5);
    const Bits low23 = __builtin_shufflevector(digit_bits[2], digit_bits[3], 0, 4, 1, 5);
    const Bits high01 = __builtin_shufflevector(digit_bits[0], digit_bits[1], 2, 6, 3, 7);
    const Bits high23 = __builtin_shufflevector(digit_bits[2], digit_bits[3], 2, 6, 3, 7);
    const std::array<Bits, 3> codes = {__builtin_shufflevector(low01, low23, 0, 1, 4, 5),
                                       __builtin_shufflevector(low01, low23, 2, 3, 6, 7),
                                       __builtin_shufflevector(high01, high23, 0, 1, 4, 5)};
    unsigned changed = 0;
    #pragma GCC unroll 3
    for (int k = 0; k < 3; ++k) {
      for (Word singles = singles_of[k]; singles != 0; singles &= singles - 1) {
        const int at = std::countr_zero(singles);
        const int digit = static_cast<int>(lanes::TopBits(codes[k] << (31 - at)));
        // Earlier placements of this loop may have taken the cell's last digit.
        if ((board.cells_of[digit][k] >> at & 1) == 0) return false;
        // The cell holds no other digit: only its peers lose this one. The digit is marked
        // without a test: its peers mostly held it.
        board.cells_of[digit] &= ~kPeerBits[27 * k + at];
        changed |= 1u << digit;
      }
    }
    board.open &= ~singles_of;
    MarkChanged(board, changed);
  }
}

// The cells that are the only place for the digit of `cells` in their column, row or box.
// False when some unit has no place for it at all.
inline bool FindHiddenSingles(const Bits& cells, Bits& singles) {
  Bits found{}, empty{};
  #pragma GCC unroll 3
  for (int j = 0; j < 3; ++j) {  // each stack's j-th column and its j-th box
    const Bits column = cells & InEachStack(kField << 9 * j);
    const Bits box = cells & InEachStack(kBoxOfBand0 << 3 * j);
    empty |= WhereEmpty(column) | WhereEmpty(box);
    found |= (column & WhereAtMostOne(column)) | (box & WhereAtMostOne(box));
  }
  if (Any(empty & kAllCells)) return false;  // the fourth lane, always empty, left out
  const RowFold rows = FoldRows(cells);
  if (rows.once[0] != kField) return false;
  const Bits single_rows = rows.once & ~rows.twice;
  singles = found | (cells & (single_rows | single_rows << 9 | single_rows << 18));
  return true;
}

// What placing hidden singles did.
enum class HiddenSingles { kNonePlaced, kPlaced, kContradiction };

#ifdef SUDOKU_SEARCH_PATH_WIDE
// A word in each stack of both boards.
inline TwoBoards InEachStackOfTwo(Word word) {
  return TwoBoards{word, word, word, 0, word, word, word, 0};
}

// FoldRows in both halves.
struct RowFoldOfTwo {
  TwoBoards once, twice;
};

inline RowFoldOfTwo FoldRowsOfTwo(const TwoBoards& cells) {
  const TwoBoards a = cells & kField, b = (cells >> 9) & kField, c = cells >> 18;
  TwoBoards once = a | b | c, twice = (a & b) | (c & (a | b));
  const TwoBoards once_swapped = __builtin_shufflevector(once, once, 2, 3, 0, 1, 6, 7, 4, 5);
  twice |= __builtin_shufflevector(twice, twice, 2, 3, 0, 1, 6, 7, 4, 5) | (once & once_swapped);
  once |= once_swapped;
  const TwoBoards once_next = __builtin_shufflevector(once, once, 1, 0, 3, 2, 5, 4, 7, 6);
  twice |= __builtin_shufflevector(twice, twice, 1, 0, 3, 2, 5, 4, 7, 6) | (once & once_next);
  once |= once_next;
  return {once, twice};
}

// FindHiddenSingles for two digits at once, their boards side by side in 256-bit lanes.
inline bool FindHiddenSinglesOfTwo(const TwoBoards& cells, TwoBoards& singles) {
  TwoBoards found{}, empty{};
  #pragma GCC unroll 3
  for (int j = 0; j < 3; ++j) {
    const TwoBoards column = cells & InEachStackOfTwo(kField << 9 * j);
    const TwoBoards box = cells & InEachStackOfTwo(kBoxOfBand0 << 3 * j);
    empty |= reinterpret_cast<TwoBoards>(column == 0) | reinterpret_cast<TwoBoards>(box == 0);
    found |= (column & reinterpret_cast<TwoBoards>((column & (column - 1)) == 0)) |
             (box & reinterpret_cast<TwoBoards>((box & (box - 1)) == 0));
  }
  empty &= InEachStackOfTwo(~Word{0});  // the fourth lanes, always empty, left out
  if (!_mm256_testz_si256(reinterpret_cast<__m256i>(empty), reinterpret_cast<__m256i>(empty))) {
    return false;
  }
  const auto [once, twice] = FoldRowsOfTwo(cells);
  if (once[0] != kField || once[4] != kField) return false;
  const TwoBoards single_rows = once & ~twice;
  singles = found | (cells & (single_rows | single_rows << 9 | single_rows << 18));
  return true;
}

// PlaceAll for two digits at once, their cells side by side as FindHiddenSinglesOfTwo gives
// them: the same board as placing the first's cells, then the second's, where no cell is in
// both. False when two cells of one digit are peers. The digits of those cells are added to
// changed.
inline bool PlaceAllOfTwo(Board& board, int first, int second, const TwoBoards& cells,
                          unsigned& changed) {
  TwoBoards touched{}, crowded{};
  #pragma GCC unroll 3
  for (int j = 0; j < 3; ++j) {
    const TwoBoards column_cells = InEachStackOfTwo(kField << 9 * j);
    const TwoBoards box_cells = InEachStackOfTwo(kBoxOfBand0 << 3 * j);
    const TwoBoards column = cells & column_cells, box = cells & box_cells;
    touched |= (~reinterpret_cast<TwoBoards>(column == 0) & column_cells) |
               (~reinterpret_cast<TwoBoards>(box == 0) & box_cells);
    crowded |= reinterpret_cast<TwoBoards>((column & (column - 1)) != 0) |
               reinterpret_cast<TwoBoards>((box & (box - 1)) != 0);
  }
  const RowFoldOfTwo rows = FoldRowsOfTwo(cells);
  crowded |= rows.twice;
  if (!_mm256_testz_si256(reinterpret_cast<__m256i>(crowded), reinterpret_cast<__m256i>(crowded))) {
    return false;
  }
  touched |= (rows.once | rows.once << 9 | rows.once << 18) & InEachStackOfTwo((1u << 27) - 1);
  const Bits first_cells = __builtin_shufflevector(cells, cells, 0, 1, 2, 3);
  const Bits second_cells = __builtin_shufflevector(cells, cells, 4, 5, 6, 7);
  const Bits both = first_cells | second_cells;
  changed |= DigitsHolding(board.cells_of, both);
  // Each digit's cells are among the places it is taken from; neither keeps the other's.
  const Bits first_places =
      (board.cells_of[first] & ~__builtin_shufflevector(touched, touched, 0, 1, 2, 3) &
       ~second_cells) | first_cells;
  const Bits second_places =
      (board.cells_of[second] & ~__builtin_shufflevector(touched, touched, 4, 5, 6, 7) &
       ~first_cells) | second_cells;
  TakeFromAll(board.cells_of, both);
  board.cells_of[first] = first_places;
  board.cells_of[second] = second_places;
  board.open &= ~both;
  return true;
}
#endif

// Places every open cell that is the only place for a digit in one of its units, the cells of
// one digit together; digits that its own placements change wait for the next call.
//
// On the wide path two digits are looked at together, both on the board before either's cells
// are placed. The second's singles stay sound: the first's placements take from its board only
// the cells they fill, and a single of the second among those leaves a unit without a place for
// it, a contradiction.
//
// Always inlined into Deduce, its one caller: on the wide path GCC would otherwise keep it apart,
// and the call, made some 35 times per search on hard puzzles, costs more than its code inline.
__attribute__((always_inline)) inline HiddenSingles PlaceHiddenSingles(Board& board) {
  HiddenSingles placed = HiddenSingles::kNonePlaced;
  // Every digit of todo is looked at, unless a contradiction ends the search here, so their
  // marks go at once; the digits that the placements change after their look are marked at
  // the end.
  unsigned todo = board.changed_for_hidden, changed = 0;
  board.changed_for_hidden = 0;
#ifdef SUDOKU_SEARCH_PATH_WIDE
  for (; (todo & (todo - 1)) != 0; todo &= todo - 1, todo &= todo - 1) {
    const int d1 = std::countr_zero(todo), d2 = std::countr_zero(todo & (todo - 1));
    const TwoBoards both =
        __builtin_shufflevector(board.cells_of[d1], board.cells_of[d2], 0, 1, 2, 3, 4, 5, 6, 7);
    TwoBoards singles;
    if (!FindHiddenSinglesOfTwo(both, singles)) return HiddenSingles::kContradiction;
    singles &= __builtin_shufflevector(board.open, board.open, 0, 1, 2, 3, 0, 1, 2, 3);
    const Bits first = __builtin_shufflevector(singles, singles, 0, 1, 2, 3);
    const Bits second = __builtin_shufflevector(singles, singles, 4, 5, 6, 7);
    if (Any(first | second)) {
      // A cell that is the only place for both digits can hold neither.
      unsigned lost = 0;
      if (Any(first & second) || !PlaceAllOfTwo(board, d1, d2, singles, lost)) {
        return HiddenSingles::kContradiction;
      }
      // The digits still to come are looked at as they are now.
      const unsigned after = todo & (todo - 1);
      changed |= lost & ~(after & (after - 1));
      placed = HiddenSingles::kPlaced;
    }
  }
#endif
  for (; todo != 0; todo &= todo - 1) {
    const int d = std::countr_zero(todo);
    Bits singles;
    if (!FindHiddenSingles(board.cells_of[d], singles)) return HiddenSingles::kContradiction;
    singles &= board.open;
    if (!Any(singles)) continue;
    unsigned lost = 0;
    if (!PlaceAll(board, d, singles, &lost)) return HiddenSingles::kContradiction;
    changed |= lost & ~(todo & (todo - 1));  // the digits still to come are looked at as they are now
    placed = HiddenSingles::kPlaced;
  }
  MarkChanged(board, changed);
  return placed;
}

// Bit 3g of three groups of three bits, g = 0..2: the first bit of each segment of a column,
// of each band of a row fold, and so on.
constexpr Word kGroupStarts = 1u | 1u << 3 | 1u << 6;
// In a stack: the first bit of each segment (column j, box b), bits 9j + 3b.
constexpr Word kSegmentStarts = kGroupStarts | kGroupStarts << 9 | kGroupStarts << 18;

// Lanes rotated by one and by two stacks: lane k gets stack k + 1 and k + 2 (mod 3); on two
// boards side by side, within each.
inline Bits NextStack(Bits bits) { return __builtin_shufflevector(bits, bits, 1, 2, 0, 3); }
inline Bits StackAfterNext(Bits bits) { return __builtin_shufflevector(bits, bits, 2, 0, 1, 3); }
#ifdef SUDOKU_SEARCH_PATH_WIDE
inline TwoBoards NextStack(TwoBoards bits) {
  return __builtin_shufflevector(bits, bits, 1, 2, 0, 3, 5, 6, 4, 7);
}
inline TwoBoards StackAfterNext(TwoBoards bits) {
  return __builtin_shufflevector(bits, bits, 2, 0, 1, 3, 6, 4, 5, 7);
}
#endif

// Where a count of up to three, kept in two bits that start at a group start, is exactly one.
template <typename V>
inline V CountIsOne(V counts, Word starts) {
  return counts & ~(counts >> 1) & starts;
}

// Box-line interactions for one digit: when a box holds the digit only in one line (column or
// row), the rest of that line cannot hold it; when a line holds it only in one box, the rest of
// that box cannot. All three stacks at once; the rows, which cross the stacks, after the
// columns, on the places the columns left. Returns the places left. V is a bit board, or on
// the wide path two side by side, each of its own digit.
//
// A stack is cut into nine segments of three cells, segment (column j, box b) at bits
// 9j + 3b..9j + 3b + 2; sums of the segments' occupancy bits count, in two bits, how many
// boxes of a column and how many columns of a box hold the digit.
template <typename V>
inline V LockedPlacesKept(V bits) {
  const V occupied = (bits | bits >> 1 | bits >> 2) & kSegmentStarts;
  const V boxes_of_column = occupied + (occupied >> 3) + (occupied >> 6);    // at 9j
  const V columns_of_box = occupied + (occupied >> 9) + (occupied >> 18);    // at 3b
  const V one_box = CountIsOne(boxes_of_column, kRowOf0);
  const V one_column = CountIsOne(columns_of_box, kGroupStarts);
  // The segments that hold all of their column's places, and all of their box's.
  const V all_of_column = occupied & (one_box | one_box << 3 | one_box << 6);
  const V all_of_box = occupied & (one_column | one_column << 9 | one_column << 18);
  // Such a segment's box loses its other columns; its column loses its other boxes.
  const V boxes = (all_of_column | all_of_column >> 9 | all_of_column >> 18) & kGroupStarts;
  const V columns = (all_of_box | all_of_box >> 3 | all_of_box >> 6) & kRowOf0;
  const V cleared = ((boxes | boxes << 9 | boxes << 18) & ~all_of_column) |
                    ((columns | columns << 3 | columns << 6) & ~all_of_box);
  bits &= ~(cleared | cleared << 1 | cleared << 2);

  // Row folds: bit r when a column of the stack holds the digit in row r; the bands are their
  // groups of three.
  const V rows = (bits | bits >> 9 | bits >> 18) & kField;
  const V rows_of_band =
      (rows & kGroupStarts) + ((rows >> 1) & kGroupStarts) + ((rows >> 2) & kGroupStarts);
  const V one_row = CountIsOne(rows_of_band, kGroupStarts);
  // A box's places in one row: the row's cells of the other stacks lose the digit.
  const V pointing = rows & (one_row | one_row << 1 | one_row << 2);
  // A row's places in one stack: the other rows of that box lose it.
  const V only_here = rows & ~(NextStack(rows) | StackAfterNext(rows));
  const V bands = (only_here | only_here >> 1 | only_here >> 2) & kGroupStarts;
  const V rows_cleared = NextStack(pointing) | StackAfterNext(pointing) |
                         ((bands | bands << 1 | bands << 2) & ~only_here);
  return bits & ~(rows_cleared | rows_cleared << 9 | rows_cleared << 18);
}

// The box-line removals of one digit on the board, its bit in removed when they took any
// place. The digit is looked at again next time only after a removal: the new places may allow
// more.
inline void RemoveLockedPlaces(Board& board, int digit, const Bits& kept, unsigned& removed) {
  if (Same(kept, board.cells_of[digit])) return;
  board.cells_of[digit] = kept;
  removed |= 1u << digit;
}

// One round of box-line removals over the digits whose places changed since the last; true
// when it removed any place. On the wide path two digits at a time.
inline bool RemoveLockedPlaces(Board& board) {
  unsigned removed = 0;
  unsigned todo = board.changed_for_locked;
  board.changed_for_locked = 0;  // each is looked at; those that lose places are marked again
#ifdef SUDOKU_SEARCH_PATH_WIDE
  for (; (todo & (todo - 1)) != 0; todo &= todo - 1, todo &= todo - 1) {
    const int d1 = std::countr_zero(todo), d2 = std::countr_zero(todo & (todo - 1));
    const TwoBoards kept = LockedPlacesKept(
        __builtin_shufflevector(board.cells_of[d1], board.cells_of[d2], 0, 1, 2, 3, 4, 5, 6, 7));
    RemoveLockedPlaces(board, d1, __builtin_shufflevector(kept, kept, 0, 1, 2, 3), removed);
    RemoveLockedPlaces(board, d2, __builtin_shufflevector(kept, kept, 4, 5, 6, 7), removed);
  }
#endif
  for (; todo != 0; todo &= todo - 1) {
    const int d = std::countr_zero(todo);
    RemoveLockedPlaces(board, d, LockedPlacesKept(board.cells_of[d]), removed);
  }
  MarkChanged(board, removed);
  return removed != 0;
}

// Naked singles and hidden singles until neither finds anything, with one round of box-line
// removals once they are done, after which the singles go on; the costlier steps wait until
// the cheaper ones are done. More rounds of box-line removals cost more than the guesses they
// save. Each step removes only places that no solution of the board uses. False on a
// contradiction. A board with no open cell left afterwards is a valid solution: a digit is
// placed only where it may stand, and then leaves every peer.
//
// Without box_line only the singles: the search in column-major order mostly runs on boards
// with few placed cells, where box-line removals seldom settle anything and cost more than
// the trials they save.
inline bool Deduce(Board& board, bool box_line = true) {
  while (true) {
    if (!PlaceNakedSingles(board)) return false;
    if (!Any(board.open)) return true;
    const HiddenSingles hidden = PlaceHiddenSingles(board);
    if (hidden == HiddenSingles::kContradiction) return false;
    if (hidden == HiddenSingles::kPlaced) continue;
    if (!box_line) return true;
    if (!RemoveLockedPlaces(board)) return true;
    box_line = false;
  }
}

}  // namespace SEARCH_PATH
}  // namespace shudu
