// The fast complete search. Bit boards: for each digit the cells that may still hold it;
// naked singles, hidden singles in all 27 units and box-line interactions to a fixpoint; then a
// guess on an open cell with few digits.
//
// Bit boards follow the column-major cell order, cut into the three stacks of three columns:
//
//   cell i = 9 * column + row (both from 0)   ->   word i / 27, bit i % 27
//   in a word:  bits 0..8 = its first column (rows 0..8), 9..17 the second, 18..26 the third
//
// so a column is a 9-bit field, a box three 3-bit pieces of one word, and a row one bit in each
// field of each word. The three words of a board are the lanes of one 128-bit vector (GCC's and
// Clang's vector extensions; SSE2, which every x86-64 has), so most steps treat the three
// stacks in one instruction.
//
// The answer is the column-major smallest solution, the one the step-by-step search gives.
// Propagation removes only what no solution uses, so guessing on the first open cell in
// column-major order, digits ascending, meets that solution first. Guessing on few digits finds
// some solution much sooner, but in no useful order, and the smallest comes from comparing
// with a bound S, a solution already found: a board whose cells before some cell c all hold
// S's digits, c the first that does not, can hold a solution before S only with a digit up to
// S's at c, so the larger ones leave c; a board that is S itself holds nothing new. This
// pruning loses no solution before S. The search takes the first solution it meets as S and
// goes on, pruned, for one before it; when there is none, S is the smallest, which is the
// common case of a puzzle with one solution. A board with more than one solution is then
// searched in column-major order up to a few dead ends, which mostly meets its smallest at once
// (a board with fewer than 17 placed cells, which mostly has many, is searched so before
// anything else); when that gives up, each solution found before S replaces S and the search
// for a smaller one starts again, guessing on c first, until none is left.
#include "solver/fast_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/fatal.h"
#include "solver/board_geometry.h"

// The short loops over the nine digits carry `#pragma GCC unroll`: at -O2 GCC leaves most of
// them rolled, and unrolled their indices become constants.
namespace {

using Word = std::uint32_t;
// A bit board: lane k is stack k's word; the fourth lane is always 0.
typedef Word Bits __attribute__((vector_size(16)));

// What comparing two bit boards gives: per lane all ones (true) or 0.
typedef std::int32_t Lanes __attribute__((vector_size(16)));
inline Bits AsBits(Lanes lanes) { return reinterpret_cast<Bits>(lanes); }
// Lanes that hold no bit: all ones, otherwise 0.
inline Bits Empty(Bits bits) { return AsBits(bits == 0); }
// Lanes that hold at most one bit.
inline Bits AtMostOne(Bits bits) { return AsBits((bits & (bits - 1)) == 0); }

// Every lane of a comparison true. On x86-64 one compare's bytes go to a general register in
// one instruction (SSE2); elsewhere the lanes are folded.
inline bool All(Lanes lanes) {
#ifdef __SSE2__
  return _mm_movemask_epi8(reinterpret_cast<__m128i>(lanes)) == 0xFFFF;
#else
  lanes &= __builtin_shufflevector(lanes, lanes, 2, 3, 0, 1);
  lanes &= __builtin_shufflevector(lanes, lanes, 1, 0, 3, 2);
  return lanes[0] != 0;
#endif
}

// Some lane holds a bit.
inline bool Any(Bits bits) { return !All(bits == 0); }
inline bool Same(Bits a, Bits b) { return All(a == b); }

// A word in each of the three stacks.
constexpr Bits InEachStack(Word word) { return Bits{word, word, word, 0}; }

constexpr Word kField = 0x1FF;                  // one column of a stack
constexpr Word kBoxOfBand0 = 0x1C0E07;          // rows 0..2 of the three columns
constexpr Word kRowOf0 = 1u | 1u << 9 | 1u << 18;  // row 0 in the three columns

// The number of bits set on a board, by adding neighbouring counts in parallel: std::popcount
// becomes a library call where the baseline x86-64 target has no popcnt instruction, and the
// package must run on every such machine.
int CountBits(Bits bits) {
  bits -= (bits >> 1) & 0x55555555u;                                // 2-bit counts
  bits = (bits & 0x33333333u) + ((bits >> 2) & 0x33333333u);        // 4-bit counts
  bits = (bits + (bits >> 4)) & 0x0F0F0F0Fu;                        // byte counts, up to 8
  bits += __builtin_shufflevector(bits, bits, 2, 3, 0, 1);           // the stacks' byte counts
  bits += __builtin_shufflevector(bits, bits, 1, 0, 3, 2);           // added: up to 32
  return static_cast<int>((bits[0] * 0x01010101u) >> 24);           // their sum, in the top byte
}

// Every cell's peers (row, column and box, the cell itself excluded) as a bit board.
constexpr std::array<Bits, board::kCells> MakePeerBits() {
  std::array<std::array<Word, 3>, board::kCells> words{};
  for (int i = 0; i < board::kCells; ++i) {
    const board::CellUnits& units = board::kCellUnits[i];
    for (const board::Peers* unit : {&units.row_peers, &units.column_peers, &units.box_peers}) {
      for (const int j : *unit) words[i][j / 27] |= 1u << (j % 27);
    }
  }
  std::array<Bits, board::kCells> peers{};
  for (int i = 0; i < board::kCells; ++i) peers[i] = Bits{words[i][0], words[i][1], words[i][2], 0};
  return peers;
}

// Every cell alone as a bit board.
constexpr std::array<Bits, board::kCells> MakeCellBits() {
  std::array<Bits, board::kCells> bits{};
  for (int i = 0; i < board::kCells; ++i) {
    const Word bit = 1u << (i % 27);
    bits[i] = Bits{i / 27 == 0 ? bit : 0, i / 27 == 1 ? bit : 0, i / 27 == 2 ? bit : 0, 0};
  }
  return bits;
}

constexpr std::array<Bits, board::kCells> kPeerBits = MakePeerBits();
constexpr std::array<Bits, board::kCells> kCellBits = MakeCellBits();
constexpr Bits kAllCells = InEachStack((1u << 27) - 1);

struct Board {
  std::array<Bits, 9> cells_of;  // [d]: the cells that may hold d + 1; a placed cell holds one
  Bits open{};                   // the cells not yet placed
  // The places of each digit as the search for hidden singles, and the one for box-line
  // interactions, last saw them: a digit whose places are unchanged has nothing new to give.
  // Bit 31 is never a place, so nothing counts as seen before the first look.
  std::array<Bits, 9> seen_by_hidden, seen_by_locked;
};

// Fixes cell to digit, which it holds: the digit leaves the peers, the other digits the cell.
void Place(Board& board, int digit, int cell) {
  const Bits bit = kCellBits[cell];
  board.cells_of[digit] &= ~kPeerBits[cell];
  #pragma GCC unroll 9
  for (Bits& cells : board.cells_of) cells &= ~bit;
  board.cells_of[digit] |= bit;
  board.open &= ~bit;
}

// The cells that hold at least one digit, and those that hold at least two.
struct DigitCounts {
  Bits once, twice;
};

inline DigitCounts CountDigits(const std::array<Bits, 9>& cells_of) {
  Bits once{}, twice{};
  #pragma GCC unroll 9
  for (const Bits& cells : cells_of) {
    twice |= once & cells;
    once |= cells;
  }
  return {once, twice};
}

// Rows of one digit's cells by folding, in every lane: bit r of once when some cell of row r is
// among them, of twice when more than one is. In each stack first, then across the stacks.
struct RowFold {
  Bits once, twice;
};

inline RowFold FoldRows(Bits cells) {
  const Bits a = cells & kField, b = (cells >> 9) & kField, c = cells >> 18;
  Bits once = a | b | c, twice = (a & b) | (c & (a | b));
  const Bits once_swapped = __builtin_shufflevector(once, once, 2, 3, 0, 1);
  twice |= __builtin_shufflevector(twice, twice, 2, 3, 0, 1) | (once & once_swapped);
  once |= once_swapped;
  const Bits once_next = __builtin_shufflevector(once, once, 1, 0, 3, 2);
  twice |= __builtin_shufflevector(twice, twice, 1, 0, 3, 2) | (once & once_next);
  once |= once_next;
  return {once, twice};
}

// Fixes every cell of `cells` to digit, which each of them holds, as Place does one by one.
// False when two of them are peers: the digit cannot stand in both. Their peers are the whole
// columns, boxes and rows that they touch, found by folding, as the hidden singles are: a loop
// over the cells would be mispredicted where it ends.
bool PlaceAll(Board& board, int digit, Bits cells) {
  Bits touched{}, crowded{};
  #pragma GCC unroll 3
  for (int j = 0; j < 3; ++j) {  // each stack's j-th column and its j-th box
    const Bits column_cells = InEachStack(kField << 9 * j);
    const Bits box_cells = InEachStack(kBoxOfBand0 << 3 * j);
    const Bits column = cells & column_cells, box = cells & box_cells;
    touched |= (~Empty(column) & column_cells) | (~Empty(box) & box_cells);
    crowded |= ~(AtMostOne(column) & AtMostOne(box));
  }
  const RowFold rows = FoldRows(cells);
  if (Any(crowded | rows.twice)) return false;
  touched |= (rows.once | rows.once << 9 | rows.once << 18) & kAllCells;
  board.cells_of[digit] &= ~touched;
  #pragma GCC unroll 9
  for (Bits& places : board.cells_of) places &= ~cells;
  board.cells_of[digit] |= cells;
  board.open &= ~cells;
  return true;
}

// Bit i of the digit (0..8) of every cell that holds exactly one, as four bit boards: a
// cell's digit is then read from its four bits, with no search through the nine boards.
std::array<Bits, 4> DigitBitsOf(const std::array<Bits, 9>& c) {
  return {c[1] | c[3] | c[5] | c[7], c[2] | c[3] | c[6] | c[7], c[4] | c[5] | c[6] | c[7], c[8]};
}

// Places every open cell left with one digit, until there is none. False when a cell is left
// with no digit at all (two equal givens in one unit end here too).
bool PlaceNakedSingles(Board& board) {
  // Each round places at least one cell or ends the loop.
  while (true) {
    const DigitCounts held = CountDigits(board.cells_of);
    if (Any(board.open & ~held.once)) return false;
    const Bits singles_of = board.open & ~held.twice;
    if (!Any(singles_of)) return true;
    const std::array<Bits, 4> digit_bits = DigitBitsOf(board.cells_of);
    #pragma GCC unroll 3
    for (int k = 0; k < 3; ++k) {
      for (Word singles = singles_of[k]; singles != 0; singles &= singles - 1) {
        const int at = std::countr_zero(singles);
        int digit = 0;
        #pragma GCC unroll 4
        for (int i = 0; i < 4; ++i) digit |= static_cast<int>(digit_bits[i][k] >> at & 1) << i;
        // Earlier placements of this loop may have taken the cell's last digit.
        if ((board.cells_of[digit][k] >> at & 1) == 0) return false;
        // The cell holds no other digit: only its peers lose this one.
        const int cell = 27 * k + at;
        board.cells_of[digit] &= ~kPeerBits[cell];
        board.open &= ~kCellBits[cell];
      }
    }
  }
}

// The cells that are the only place for the digit of `cells` in their column, row or box.
// False when some unit has no place for it at all.
bool FindHiddenSingles(const Bits& cells, Bits& singles) {
  Bits found{}, empty{};
  #pragma GCC unroll 3
  for (int j = 0; j < 3; ++j) {  // each stack's j-th column and its j-th box
    const Bits column = cells & InEachStack(kField << 9 * j);
    const Bits box = cells & InEachStack(kBoxOfBand0 << 3 * j);
    empty |= Empty(column) | Empty(box);
    found |= (column & AtMostOne(column)) | (box & AtMostOne(box));
  }
  if (Any(empty & kAllCells)) return false;  // the fourth lane, always empty, left out
  const RowFold rows = FoldRows(cells);
  if (rows.once[0] != kField) return false;
  const Bits single_rows = rows.once & ~rows.twice;
  singles = found | (cells & (single_rows | single_rows << 9 | single_rows << 18));
  return true;
}

// The digits, as bits 0..8, whose places differ from seen's: those that a step may have more
// to give for. One mask for the nine, so that the step loops over the digits it looks at,
// where a test per digit would be mispredicted about half the time.
unsigned ChangedDigits(const Board& board, const std::array<Bits, 9>& seen) {
  unsigned changed = 0;
  #pragma GCC unroll 9
  for (int d = 0; d < 9; ++d) {
    changed |= static_cast<unsigned>(!Same(board.cells_of[d], seen[d])) << d;
  }
  return changed;
}

// Places every open cell that is the only place for a digit in one of its units, the cells of
// one digit together; digits that its own placements change wait for the next call. Returns
// -1 on a contradiction, otherwise 1 when it placed any cell and 0 when it placed none.
int PlaceHiddenSingles(Board& board) {
  int placed = 0;
  for (unsigned todo = ChangedDigits(board, board.seen_by_hidden); todo != 0; todo &= todo - 1) {
    const int d = std::countr_zero(todo);
    board.seen_by_hidden[d] = board.cells_of[d];
    Bits singles;
    if (!FindHiddenSingles(board.cells_of[d], singles)) return -1;
    singles &= board.open;
    if (!Any(singles)) continue;
    if (!PlaceAll(board, d, singles)) return -1;
    placed = 1;
  }
  return placed;
}

// Bit 3g of three groups of three bits, g = 0..2: the first bit of each segment of a column,
// of each band of a row fold, and so on.
constexpr Word kGroupStarts = 1u | 1u << 3 | 1u << 6;
// In a stack: the first bit of each segment (column j, box b), bits 9j + 3b.
constexpr Word kSegmentStarts = kGroupStarts | kGroupStarts << 9 | kGroupStarts << 18;

// Lanes rotated by one and by two stacks: lane k gets stack k + 1 and k + 2 (mod 3).
inline Bits NextStack(Bits bits) { return __builtin_shufflevector(bits, bits, 1, 2, 0, 3); }
inline Bits StackAfterNext(Bits bits) { return __builtin_shufflevector(bits, bits, 2, 0, 1, 3); }

// Where a count of up to three, kept in two bits that start at a group start, is exactly one.
inline Bits CountIsOne(Bits counts, Word starts) { return counts & ~(counts >> 1) & starts; }

// Box-line interactions for one digit: when a box holds the digit only in one line (column or
// row), the rest of that line cannot hold it; when a line holds it only in one box, the rest of
// that box cannot. All three stacks at once; the rows, which cross the stacks, after the
// columns, on the places the columns left. True when it removed any place.
//
// A stack is cut into nine segments of three cells, segment (column j, box b) at bits
// 9j + 3b..9j + 3b + 2; sums of the segments' occupancy bits count, in two bits, how many
// boxes of a column and how many columns of a box hold the digit.
bool RemoveLockedPlaces(Bits& cells) {
  Bits bits = cells;
  const Bits occupied = (bits | bits >> 1 | bits >> 2) & kSegmentStarts;
  const Bits boxes_of_column = occupied + (occupied >> 3) + (occupied >> 6);    // at 9j
  const Bits columns_of_box = occupied + (occupied >> 9) + (occupied >> 18);    // at 3b
  const Bits one_box = CountIsOne(boxes_of_column, kRowOf0);
  const Bits one_column = CountIsOne(columns_of_box, kGroupStarts);
  // The segments that hold all of their column's places, and all of their box's.
  const Bits all_of_column = occupied & (one_box | one_box << 3 | one_box << 6);
  const Bits all_of_box = occupied & (one_column | one_column << 9 | one_column << 18);
  // Such a segment's box loses its other columns; its column loses its other boxes.
  const Bits boxes = (all_of_column | all_of_column >> 9 | all_of_column >> 18) & kGroupStarts;
  const Bits columns = (all_of_box | all_of_box >> 3 | all_of_box >> 6) & kRowOf0;
  const Bits cleared = ((boxes | boxes << 9 | boxes << 18) & ~all_of_column) |
                       ((columns | columns << 3 | columns << 6) & ~all_of_box);
  bits &= ~(cleared | cleared << 1 | cleared << 2);

  // Row folds: bit r when a column of the stack holds the digit in row r; the bands are their
  // groups of three.
  const Bits rows = (bits | bits >> 9 | bits >> 18) & kField;
  const Bits rows_of_band =
      (rows & kGroupStarts) + ((rows >> 1) & kGroupStarts) + ((rows >> 2) & kGroupStarts);
  const Bits one_row = CountIsOne(rows_of_band, kGroupStarts);
  // A box's places in one row: the row's cells of the other stacks lose the digit.
  const Bits pointing = rows & (one_row | one_row << 1 | one_row << 2);
  // A row's places in one stack: the other rows of that box lose it.
  const Bits only_here = rows & ~(NextStack(rows) | StackAfterNext(rows));
  const Bits bands = (only_here | only_here >> 1 | only_here >> 2) & kGroupStarts;
  const Bits rows_cleared = NextStack(pointing) | StackAfterNext(pointing) |
                            ((bands | bands << 1 | bands << 2) & ~only_here);
  bits &= ~(rows_cleared | rows_cleared << 9 | rows_cleared << 18);
  const bool removed = !Same(bits, cells);
  cells = bits;
  return removed;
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
bool Deduce(Board& board, bool box_line = true) {
  while (true) {
    if (!PlaceNakedSingles(board)) return false;
    if (!Any(board.open)) return true;
    const int placed = PlaceHiddenSingles(board);
    if (placed < 0) return false;
    if (placed > 0) continue;
    if (!box_line) return true;
    bool removed = false;
    for (unsigned todo = ChangedDigits(board, board.seen_by_locked); todo != 0; todo &= todo - 1) {
      const int d = std::countr_zero(todo);
      // After a removal the digit is looked at again: the new places may allow more.
      if (RemoveLockedPlaces(board.cells_of[d])) {
        removed = true;
      } else {
        board.seen_by_locked[d] = board.cells_of[d];
      }
    }
    if (!removed) return true;
    box_line = false;
  }
}

// The cell's digits in ascending order; returns how many.
int DigitsAt(const Board& board, int stack, Word bit, int (&digits)[9]) {
  int count = 0;
  #pragma GCC unroll 9
  for (int d = 0; d < 9; ++d) {
    digits[count] = d;  // kept only when the cell holds d: no branch to mispredict
    count += (board.cells_of[d][stack] & bit) != 0;
  }
  return count;
}

// The open cell to guess on, as a stack and a bit: one with two digits, or else the first
// (column-major) with the fewest. False when no cell is open.
bool ChooseCell(const Board& board, int& stack, Word& bit) {
  Bits once{}, twice{}, thrice{};
  #pragma GCC unroll 9
  for (const Bits& cells : board.cells_of) {
    thrice |= twice & cells;
    twice |= once & cells;
    once |= cells;
  }
  const Bits twice_not_thrice = board.open & twice & ~thrice;
  // Of the cells with two digits, the one with the most peers of two digits that share one of
  // its own, then with the most open peers, then the first: either guess there sets off the
  // most chains of such pairs and settles the most. Kept as the largest of
  // (linked pairs * 32 + open peers) * 128 + 127 - cell, which needs no branch.
  std::array<Bits, 9> pairs_of;  // [d]: the cells of two digits that hold d
  #pragma GCC unroll 9
  for (int d = 0; d < 9; ++d) pairs_of[d] = twice_not_thrice & board.cells_of[d];
  int best = -1;
  for (int k = 0; k < 3; ++k) {
    for (Word pairs = twice_not_thrice[k]; pairs != 0; pairs &= pairs - 1) {
      const int at = std::countr_zero(pairs), cell = 27 * k + at;
      unsigned digits = 0;
      #pragma GCC unroll 9
      for (int d = 0; d < 9; ++d) digits |= (board.cells_of[d][k] >> at & 1) << d;
      // Its two digits, the lowest bit and the highest; the ors change neither of a cell with
      // two digits, and keep the index in range for the compiler.
      const Bits linked =
          pairs_of[std::countr_zero(digits | 0x100u)] | pairs_of[std::bit_width(digits | 1u) - 1];
      const Bits peers = kPeerBits[cell];
      const int score = CountBits(peers & linked) * 32 + CountBits(peers & board.open);
      best = std::max(best, score * 128 + 127 - cell);
    }
  }
  if (best >= 0) {
    const int cell = 127 - best % 128;
    stack = cell / 27;
    bit = 1u << cell % 27;
    return true;
  }
  int best_count = 10;
  for (int k = 0; k < 3; ++k) {
    for (Word open = board.open[k]; open != 0; open &= open - 1) {
      const Word cell = open & (0u - open);
      int count = 0;
      for (const Bits& cells : board.cells_of) count += (cells[k] & cell) != 0;
      if (count < best_count) stack = k, bit = cell, best_count = count;
    }
  }
  return best_count < 10;
}

// Eight bits spread out to eight bytes, bit i to byte i's lowest bit: the byte copies of a
// product, each masked to its own bit, which adding 0x7F carries into the byte's top bit.
constexpr std::uint64_t SpreadToBytes(Word byte) {
  const std::uint64_t copies = std::uint64_t{byte & 0xFFu} * 0x0101010101010101u;
  return (((copies & 0x8040201008040201u) + 0x7F7F7F7F7F7F7F7Fu) >> 7) & 0x0101010101010101u;
}

// Each cell's digit, as 0..8 plus first, for a board whose every cell holds exactly one digit.
// Four bit boards hold bit i of the digit for every cell; their bits become bytes eight cells
// at a time, which costs far less than visiting the 81 cells one by one.
void WriteDigitsOf(const std::array<Bits, 9>& cells_of, std::uint8_t first,
                   std::array<std::uint8_t, board::kCells>& digits) {
  const auto [bit0, bit1, bit2, bit3] = DigitBitsOf(cells_of);
  // The last eight of a stack's 27 cells run five bytes past it, which the next stack, written
  // after, covers; past the board's end they fall into this slack.
  std::array<std::uint8_t, board::kCells + 5> bytes;
  for (int k = 0; k < 3; ++k) {
    #pragma GCC unroll 4
    for (int shift = 0; shift < 27; shift += 8) {
      const std::uint64_t eight = first * 0x0101010101010101u + SpreadToBytes(bit0[k] >> shift) +
                                  (SpreadToBytes(bit1[k] >> shift) << 1) +
                                  (SpreadToBytes(bit2[k] >> shift) << 2) +
                                  (SpreadToBytes(bit3[k] >> shift) << 3);
      std::memcpy(&bytes[27 * k + shift], &eight, sizeof eight);
    }
  }
  std::memcpy(digits.data(), bytes.data(), board::kCells);
}

// A solution to compare with: its cells of each digit, and each cell's digit (0..8).
struct Bound {
  std::array<Bits, 9> cells_of;
  std::array<std::uint8_t, board::kCells> digit;
};

Bound BoundOf(const Board& solved) {
  Bound bound;
  bound.cells_of = solved.cells_of;
  WriteDigitsOf(solved.cells_of, 0, bound.digit);
  return bound;
}

enum class InOrder { kFound, kNone, kGaveUp };

// Depth-first on the first open cell in column-major order, digits ascending: the first
// solution met is the smallest below board, which then holds it. Each guess that ends in a
// contradiction spends one of dead_ends_left; when they run out the search gives up.
InOrder SearchInOrder(Board& board, int& dead_ends_left) {
  if (!Deduce(board, false)) return --dead_ends_left < 0 ? InOrder::kGaveUp : InOrder::kNone;
  int stack = 0;
  while (stack < 3 && board.open[stack] == 0) ++stack;
  if (stack == 3) return InOrder::kFound;
  const Word bit = board.open[stack] & (0u - board.open[stack]);
  int digits[9];
  const int count = DigitsAt(board, stack, bit, digits);
  const int cell = 27 * stack + std::countr_zero(bit);
  for (int i = 0; i < count; ++i) {
    // The last digit needs no copy: nothing of this level is read after it.
    if (i == count - 1) {
      Place(board, digits[i], cell);
      return SearchInOrder(board, dead_ends_left);
    }
    Board trial = board;
    Place(trial, digits[i], cell);
    const InOrder found = SearchInOrder(trial, dead_ends_left);
    if (found == InOrder::kFound) board = trial;
    if (found != InOrder::kNone) return found;
  }
  return InOrder::kNone;
}

// A depth-first search over the solutions of a board, guessing where ChooseCell says, that
// counts them up to a limit and keeps the last one found. Without a bound it counts every
// solution. With a bound S it looks only at the solutions strictly before S: on a
// board whose cells all hold S's digits up to some cell c, the first that does not, only digits
// up to S's at c can lead there, and the larger ones leave c; a board that is S itself holds
// nothing. With kFirstIsBound the first solution found becomes the bound, and the search goes
// on from there for one before it.
//
// With column_first, a board that still holds S's digit at c guesses on c instead: a solution
// found under a smaller digit there is then the smallest that c can take, a step that a later
// search never has to undo. Without it, the search guesses on c when c holds S's digit and one
// smaller digit only: that is a pair as good as the one ChooseCell would pick, and the guess
// that keeps S's digit moves c on, so that the bound prunes the more.
class SolutionSearch {
 public:
  enum class Bounding { kNone, kFirstIsBound, kGiven };

  SolutionSearch(Bounding bounding, int limit) : bounding_(bounding), limit_(limit) {}
  // Column first, for one solution before bound.
  explicit SolutionSearch(const Bound& bound)
      : bounding_(Bounding::kGiven), limit_(1), column_first_(true), bound_(&bound) {}

  // board is fresh or has just had a digit placed; it is deduced here.
  void Visit(Board& board) {
    if (!Deduce(board)) return;
    int stack;
    Word bit;
    if (!KeepBeforeBound(board, stack, bit) && !ChooseCell(board, stack, bit)) {
      Found(board);
      return;
    }
    if (stack < 0) return;
    int digits[9];
    const int count = DigitsAt(board, stack, bit, digits);
    const int cell = 27 * stack + std::countr_zero(bit);
    for (int i = 0; i < count && found_ < limit_; ++i) {
      // The last digit needs no copy: nothing of this level is read after it.
      if (i == count - 1) {
        Place(board, digits[i], cell);
        Visit(board);
        return;
      }
      Board trial = board;
      Place(trial, digits[i], cell);
      Visit(trial);
    }
  }

  int found() const { return found_; }
  // The last solution found.
  const Bound& last_found() const { return last_found_; }

 private:
  void Found(const Board& solved) {
    last_found_ = BoundOf(solved);
    if (found_++ == 0) {
      first_found_ = last_found_;
      if (bounding_ == Bounding::kFirstIsBound) bound_ = &first_found_;
    }
  }

  // Takes from the first cell c that does not hold the bound's digit every digit above the
  // bound's, deducing again after each such step. True when it chose the cell to guess on
  // (stack -1: no solution before the bound is left, the board being the bound or c having no
  // digit up to the bound's); false when the choice is left to ChooseCell.
  bool KeepBeforeBound(Board& board, int& stack, Word& bit) {
    if (bound_ == nullptr) return false;
    for (;;) {
      Bits like{};
      #pragma GCC unroll 9
      for (int d = 0; d < 9; ++d) like |= board.cells_of[d] & bound_->cells_of[d];
      const Bits unlike_of = (~like | board.open) & kAllCells;  // open or another digit
      Word unlike = 0;
      for (stack = 0; stack < 3; ++stack) {
        unlike = unlike_of[stack];
        if (unlike != 0) break;
      }
      if (stack == 3) return Pruned(stack);
      bit = unlike & (0u - unlike);
      const int cell = 27 * stack + std::countr_zero(bit);
      const int own = bound_->digit[cell];
      const unsigned wrong = 0x1FEu << own;  // the digits above own
      bool removed = false;
      int kept = 0;
      for (int d = 0; d < 9; ++d) {
        if ((board.cells_of[d][stack] & bit) == 0) continue;
        if (wrong & (1u << d)) {
          board.cells_of[d] &= ~kCellBits[cell];
          removed = true;
        } else {
          ++kept;
        }
      }
      if (kept == 0) return Pruned(stack);
      if (!removed) {
        const bool holds_own =
            (board.open[stack] & bit) != 0 && (board.cells_of[own][stack] & bit) != 0;
        return holds_own && (column_first_ || kept == 2);
      }
      if (!Deduce(board)) return Pruned(stack);
    }
  }

  static bool Pruned(int& stack) {
    stack = -1;
    return true;
  }

  Bounding bounding_;
  int limit_;
  bool column_first_ = false;
  const Bound* bound_ = nullptr;
  int found_ = 0;
  Bound first_found_{}, last_found_{};
};

// Eight bytes' lowest bits, and the product that gathers them, byte i's at bit 56 + i: the
// partial products all fall on different bits, so nothing carries.
constexpr std::uint64_t kLowBitOfEachByte = 0x0101010101010101;
constexpr std::uint64_t kGatherBytes = 0x0102040810204080;

// The low bytes of four 16-bit lanes, packed into four bytes.
constexpr std::uint64_t LowBytes(std::uint64_t lanes) {
  lanes &= 0x00FF00FF00FF00FF;
  lanes = (lanes | lanes >> 8) & 0x0000FFFF0000FFFF;
  return (lanes | lanes >> 16) & 0xFFFFFFFF;
}

// The bit boards of standard masks: a cell with one digit is placed at once. False when two
// such cells of one unit hold the same digit.
bool Load(const CellMasks& masks, Board& board) {
  board = Board{};
  for (Bits& seen : board.seen_by_hidden) seen = Bits{1u << 31, 0, 0, 0};
  board.seen_by_locked = board.seen_by_hidden;
  // Each digit's places, a word per stack, eight cells at a time: their masks' bytes side by
  // side, and each digit's bit gathered out of the eight bytes.
  std::array<std::array<Word, 3>, 9> words{};  // [d][stack]
  for (int stack = 0; stack < 3; ++stack) {
    std::array<std::uint16_t, 32> stack_masks{};  // 27 cells, then nothing
    std::memcpy(stack_masks.data(), &masks[27 * stack], 27 * sizeof(std::uint16_t));
    for (int first = 0; first < 32; first += 8) {
      std::uint64_t a, b;
      std::memcpy(&a, &stack_masks[first], sizeof a);
      std::memcpy(&b, &stack_masks[first + 4], sizeof b);
      // A mask has bit v for the digit v: 1..7 in its low byte, 8 and 9 in its high one.
      const std::uint64_t low = LowBytes(a) | LowBytes(b) << 32;
      const std::uint64_t high = LowBytes(a >> 8) | LowBytes(b >> 8) << 32;
      #pragma GCC unroll 9
      for (int d = 0; d < 9; ++d) {
        const std::uint64_t bits = (d < 7 ? low >> (d + 1) : high >> (d - 7)) & kLowBitOfEachByte;
        words[d][stack] |= static_cast<Word>((bits * kGatherBytes) >> 56) << first;
      }
    }
  }
  for (int d = 0; d < 9; ++d) board.cells_of[d] = Bits{words[d][0], words[d][1], words[d][2], 0};
  // The cells with one digit are placed, each digit's together.
  const DigitCounts held = CountDigits(board.cells_of);
  const Bits single = held.once & ~held.twice;
  board.open = kAllCells;
  for (int d = 0; d < 9; ++d) {
    if (!PlaceAll(board, d, board.cells_of[d] & single)) return false;
  }
  return true;
}

CellMasks MasksOf(const CellGrid& grid) {
  CellMasks masks;
  int i = 0;
  for (int column = 1; column <= 9; ++column) {
    for (int row = 1; row <= 9; ++row) masks[i++] = grid(column, row).candidates.DigitMask();
  }
  return masks;
}

// The digits of a solution kept as a bound.
void WriteBound(const Bound& bound, CellDigits& solution) {
  WriteDigitsOf(bound.cells_of, 1, solution);
}

// The digits of a board without open cells.
void WriteDigits(const Board& solved, CellDigits& solution) {
  WriteDigitsOf(solved.cells_of, 1, solution);
}

}  // namespace

bool SmallestSolution(const CellMasks& masks, CellDigits& solution, int dead_ends_in_order) {
  Board start;
  if (!Load(masks, start) || !Deduce(start)) return false;
  // Column-major order, where the first solution met is the smallest, up to a few dead ends:
  // true when that decided the outcome, found then telling which.
  Board board;
  bool tried_in_order = dead_ends_in_order == 0;
  const auto decided_in_order = [&](bool& found) {
    tried_in_order = true;
    int dead_ends_left = dead_ends_in_order;
    board = start;
    const InOrder outcome = SearchInOrder(board, dead_ends_left);
    if (outcome == InOrder::kFound) WriteDigits(board, solution);
    found = outcome == InOrder::kFound;
    return outcome != InOrder::kGaveUp;
  };
  bool found;
  // Givens alone need at least 17 cells to fix a single solution; a board with fewer placed
  // mostly has many, and there the column-major order meets the smallest at once.
  if (!tried_in_order && CountBits(start.open) > board::kCells - 17 && decided_in_order(found)) {
    return found;
  }
  // Some solution S first, then on by fewest digits for one before S: on a board with one
  // solution that part fails quickly, and S is the answer.
  board = start;
  SolutionSearch first(SolutionSearch::Bounding::kFirstIsBound, 2);
  first.Visit(board);
  if (first.found() == 0) return false;
  if (first.found() == 1) {
    WriteBound(first.last_found(), solution);
    return true;
  }
  // More than one solution.
  if (!tried_in_order && decided_in_order(found) && found) return true;
  // From here each smaller solution is sought cell by cell in column-major order, so that at
  // most one search per cell finds one. The one found differs first at a cell whose smaller
  // digits all failed, with every earlier cell as in the answer: those cells and that one are
  // the answer's, and the next search starts there.
  Bound best = first.last_found();
  Board root = start;
  for (bool smaller = true; smaller;) {
    board = root;
    SolutionSearch before(best);
    before.Visit(board);
    smaller = before.found() > 0;
    if (!smaller) break;
    const Bound& next = before.last_found();
    int differs = 0;
    while (next.digit[differs] == best.digit[differs]) ++differs;
    for (int cell = 0; cell <= differs; ++cell) {
      const Word bit = 1u << (cell % 27);
      if (root.open[cell / 27] & bit) Place(root, next.digit[cell], cell);
    }
    Deduce(root);  // root holds a solution, next: nothing contradicts
    best = next;
  }
  WriteBound(best, solution);
  return true;
}

bool FindSmallestSolution(const CellGrid& board, CellGrid& solution, int dead_ends_in_order) {
  CellDigits digits;
  if (!SmallestSolution(MasksOf(board), digits, dead_ends_in_order)) return false;
  WriteSolution(digits, solution);
  return true;
}

void WriteSolution(const CellDigits& digits, CellGrid& board) {
  // [v]: the list [v], made once rather than 81 times.
  static constexpr std::array<CandidateList, 10> kLists = {
      CandidateList{}, {1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}};
  for (int i = 0; i < board::kCells; ++i) board.AtIndex(i).candidates = kLists[digits[i]];
}

int CountSolutions(const CellGrid& board, int limit) {
  if (limit < 1) FatalError("count of solutions: limit " + std::to_string(limit) + " below 1");
  Board start;
  if (!Load(MasksOf(board), start)) return 0;
  SolutionSearch count(SolutionSearch::Bounding::kNone, limit);
  count.Visit(start);
  return count.found();
}
