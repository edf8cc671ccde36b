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
// field of each word.
//
// The answer is the column-major smallest solution, the one the step-by-step search gives.
// Propagation removes only what no solution uses, so guessing on the first open cell in
// column-major order, digits ascending, meets that solution first; that is tried first, for a
// few guesses. Otherwise guessing on few digits finds some solution quickly, but in no useful
// order, and the smallest comes from comparing with a bound S, a solution already found: a
// board whose cells before some cell c all hold S's digits, c the first that does not, can
// hold a solution before S only with a digit up to S's at c, so the larger ones leave c; a
// board that is S itself holds nothing new. This pruning loses no solution before S. The
// search takes the first solution it meets as S and goes on, pruned, for one before it; when
// there is none, S is the smallest. When there is one, it replaces S and the search for a
// smaller one starts again, guessing on c first, until none is left.
#include "solver/fast_search.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string>

#include "platform/fatal.h"
#include "solver/board_geometry.h"

// The short loops over the three stacks and the nine digits carry `#pragma GCC unroll`: at -O2
// GCC leaves most of them rolled, and unrolled their shifts and indices become constants,
// which takes about a quarter of the instructions out of every guess.
namespace {

using Word = std::uint32_t;
using Bits = std::array<Word, 3>;  // one word per stack

constexpr Word kField = 0x1FF;                  // one column of a stack
constexpr Word kBoxOfBand0 = 0x1C0E07;          // rows 0..2 of the three columns
constexpr Word kRowOf0 = 1u | 1u << 9 | 1u << 18;  // row 0 in the three columns

// No bit or one bit set.
constexpr bool AtMostOneBit(Word word) { return (word & (word - 1)) == 0; }

// The number of bits set, by adding neighbouring counts in parallel: std::popcount becomes a
// library call where the baseline x86-64 target has no popcnt instruction, and the package
// must run on every such machine.
constexpr int CountBits(Word word) {
  word -= (word >> 1) & 0x55555555u;                                // 2-bit counts
  word = (word & 0x33333333u) + ((word >> 2) & 0x33333333u);        // 4-bit counts
  word = (word + (word >> 4)) & 0x0F0F0F0Fu;                        // byte counts
  return static_cast<int>((word * 0x01010101u) >> 24);              // their sum, in the top byte
}

// Every cell's peers (row, column and box, the cell itself excluded) as a bit board.
constexpr std::array<Bits, board::kCells> MakePeerBits() {
  std::array<Bits, board::kCells> peers{};
  for (int i = 0; i < board::kCells; ++i) {
    const board::CellUnits& units = board::kCellUnits[i];
    for (const board::Peers* unit : {&units.row_peers, &units.column_peers, &units.box_peers}) {
      for (const int j : *unit) peers[i][j / 27] |= 1u << (j % 27);
    }
  }
  return peers;
}

constexpr std::array<Bits, board::kCells> kPeerBits = MakePeerBits();

struct Board {
  std::array<Bits, 9> cells_of;  // [d]: the cells that may hold d + 1; a placed cell holds one
  Bits open{};                   // the cells not yet placed
  std::array<std::uint8_t, 9> placed{};  // [d]: how many cells hold d + 1 as placed
  // The places of each digit as the search for hidden singles, and the one for box-line
  // interactions, last saw them: a digit whose places are unchanged has nothing new to give.
  // Bit 31 is never a place, so nothing counts as seen before the first look.
  std::array<Bits, 9> seen_by_hidden, seen_by_locked;
};

// Fixes cell to digit, which it holds: the digit leaves the peers, the other digits the cell.
void Place(Board& board, int digit, int cell) {
  const int stack = cell / 27;
  const Word bit = 1u << (cell % 27);
  #pragma GCC unroll 3
  for (int k = 0; k < 3; ++k) board.cells_of[digit][k] &= ~kPeerBits[cell][k];
  #pragma GCC unroll 9
  for (Bits& cells : board.cells_of) cells[stack] &= ~bit;
  board.cells_of[digit][stack] |= bit;
  board.open[stack] &= ~bit;
  ++board.placed[digit];
}

// The digit of a cell that holds exactly one, or -1 when it holds none.
int OnlyDigit(const Board& board, int stack, Word bit) {
  #pragma GCC unroll 9
  for (int d = 0; d < 9; ++d) {
    if (board.cells_of[d][stack] & bit) return d;
  }
  return -1;
}

// Places every open cell left with one digit, until there is none. False when a cell is left
// with no digit at all (two equal givens in one unit end here too).
bool PlaceNakedSingles(Board& board) {
  for (bool placed = true; placed;) {
    placed = false;
    for (int k = 0; k < 3; ++k) {
      Word once = 0, twice = 0;
      #pragma GCC unroll 9
      for (const Bits& cells : board.cells_of) {
        twice |= once & cells[k];
        once |= cells[k];
      }
      if (board.open[k] & ~once) return false;
      for (Word singles = board.open[k] & ~twice; singles != 0; singles &= singles - 1) {
        const Word bit = singles & (0u - singles);
        // Earlier placements of this loop may have taken the cell's last digit.
        const int digit = OnlyDigit(board, k, bit);
        if (digit < 0) return false;
        Place(board, digit, 27 * k + std::countr_zero(bit));
        placed = true;
      }
    }
  }
  return true;
}

// The cells that are the only place for the digit of `cells` in their column, row or box.
// False when some unit has no place for it at all.
bool FindHiddenSingles(const Bits& cells, Bits& singles) {
  Word row_once = 0, row_twice = 0;
  for (int k = 0; k < 3; ++k) {
    const Word word = cells[k];
    Word found = 0;
    #pragma GCC unroll 3
    for (int j = 0; j < 3; ++j) {  // the stack's j-th column and its j-th box
      const Word column = word & (kField << 9 * j);
      const Word box = word & (kBoxOfBand0 << 3 * j);
      if (column == 0 || box == 0) return false;
      if (AtMostOneBit(column)) found |= column;
      if (AtMostOneBit(box)) found |= box;
    }
    singles[k] = found;
    // Rows by folding: a row bit is set in `fold` when the stack's columns hold it somewhere,
    // in `twice_here` when they hold it more than once.
    const Word a = word & kField, b = (word >> 9) & kField, c = word >> 18;
    const Word fold = a | b | c, twice_here = (a & b) | (c & (a | b));
    row_twice |= twice_here | (row_once & fold);
    row_once |= fold;
  }
  if (row_once != kField) return false;
  // Spreading the 9 row bits into the three columns of a stack is a product: the copies
  // never overlap, so nothing carries.
  const Word single_rows = (row_once & ~row_twice) * kRowOf0;
  for (int k = 0; k < 3; ++k) singles[k] |= cells[k] & single_rows;
  return true;
}

// Places every open cell that is the only place for a digit in one of its units. Returns -1 on
// a contradiction, otherwise how many cells it placed.
int PlaceHiddenSingles(Board& board) {
  int placed = 0;
  for (int d = 0; d < 9; ++d) {
    if (board.cells_of[d] == board.seen_by_hidden[d]) continue;
    board.seen_by_hidden[d] = board.cells_of[d];
    // Nine placed cells, no two of them peers, fill every unit: nothing to find.
    if (board.placed[d] == 9) continue;
    Bits singles;
    if (!FindHiddenSingles(board.cells_of[d], singles)) return -1;
    for (int k = 0; k < 3; ++k) {
      for (Word open = singles[k] & board.open[k]; open != 0; open &= open - 1) {
        const Word bit = open & (0u - open);
        // Placing an earlier single may have taken this place away; the next round finds the
        // unit left without one.
        if ((board.cells_of[d][k] & board.open[k] & bit) == 0) continue;
        Place(board, d, 27 * k + std::countr_zero(bit));
        ++placed;
      }
    }
  }
  return placed;
}

// Nine places of one line cut into three groups of three, group g = bits 3g..3g+2: a column's
// rows (the groups are its boxes) or a stack's row folds (the groups are bands).
struct GroupTables {
  std::array<std::uint16_t, 512> alone;   // the bits that are alone in their group
  std::array<std::uint16_t, 512> groups;  // every bit of each group that holds one
};

constexpr GroupTables MakeGroupTables() {
  GroupTables tables{};
  for (Word x = 0; x < 512; ++x) {
    for (int g = 0; g < 3; ++g) {
      const Word part = x & (7u << 3 * g);
      if (part == 0) continue;
      tables.groups[x] |= static_cast<std::uint16_t>(7u << 3 * g);
      if (AtMostOneBit(part)) tables.alone[x] |= static_cast<std::uint16_t>(part);
    }
  }
  return tables;
}

constexpr GroupTables kGroups = MakeGroupTables();
constexpr int kOther[3][2] = {{1, 2}, {0, 2}, {0, 1}};

// For a mask made of whole groups.
constexpr bool IsOneGroup(Word groups) { return groups != 0 && AtMostOneBit(groups & 0x49); }

// Box-line interactions for one digit: when a box holds the digit only in one line (column or
// row), the rest of that line cannot hold it; when a line holds it only in one box, the rest of
// that box cannot. Decisions may rest on places that an earlier step of the call has already
// removed: they hold all the more. True when it removed any place.
bool RemoveLockedPlaces(Bits& cells) {
  const Bits before = cells;
  std::array<Word, 3> rows;  // [k]: the rows in which stack k holds the digit
  for (int k = 0; k < 3; ++k) {
    std::array<Word, 3> column = {cells[k] & kField, (cells[k] >> 9) & kField, cells[k] >> 18};
    std::array<Word, 3> boxes;  // [j]: the boxes (as whole groups) in which column j holds it
    for (int j = 0; j < 3; ++j) boxes[j] = kGroups.groups[column[j]];
    #pragma GCC unroll 3
    for (int j = 0; j < 3; ++j) {
      const Word only_here = boxes[j] & ~(boxes[kOther[j][0]] | boxes[kOther[j][1]]);
      if (IsOneGroup(only_here)) column[j] &= only_here;
      if (IsOneGroup(boxes[j])) {
        for (const int other : kOther[j]) column[other] &= ~boxes[j];
      }
    }
    cells[k] = column[0] | column[1] << 9 | column[2] << 18;
    rows[k] = column[0] | column[1] | column[2];
  }
  #pragma GCC unroll 3
  for (int k = 0; k < 3; ++k) {
    const int k1 = kOther[k][0], k2 = kOther[k][1];
    const Word pointing = kGroups.alone[rows[k]];
    cells[k1] &= ~(pointing * kRowOf0);
    cells[k2] &= ~(pointing * kRowOf0);
    const Word only_here = rows[k] & ~(rows[k1] | rows[k2]);
    cells[k] &= ~((kGroups.groups[only_here] & ~only_here) * kRowOf0);
  }
  return cells != before;
}

// Naked singles, hidden singles and box-line removals until none finds anything; the costlier
// steps wait until the cheaper ones are done. Each removes only places that no solution of the
// board uses. False on a contradiction. A board with no open cell left afterwards is a valid
// solution: a digit is placed only where it may stand, and then leaves every peer.
bool Deduce(Board& board) {
  while (true) {
    if (!PlaceNakedSingles(board)) return false;
    if ((board.open[0] | board.open[1] | board.open[2]) == 0) return true;
    const int placed = PlaceHiddenSingles(board);
    if (placed < 0) return false;
    if (placed > 0) continue;
    bool removed = false;
    for (int d = 0; d < 9; ++d) {
      if (board.cells_of[d] == board.seen_by_locked[d]) continue;
      // After a removal the digit is looked at again: the new places may allow more.
      if (board.placed[d] < 9 && RemoveLockedPlaces(board.cells_of[d])) {
        removed = true;
      } else {
        board.seen_by_locked[d] = board.cells_of[d];
      }
    }
    if (!removed) return true;
  }
}

// The cell's digits in ascending order; returns how many.
int DigitsAt(const Board& board, int stack, Word bit, int (&digits)[9]) {
  int count = 0;
  for (int d = 0; d < 9; ++d) {
    if (board.cells_of[d][stack] & bit) digits[count++] = d;
  }
  return count;
}

constexpr Word kStackCells = (1u << 27) - 1;

// The open cell to guess on, as a stack and a bit: one with two digits, or else the first
// (column-major) with the fewest. False when no cell is open.
bool ChooseCell(const Board& board, int& stack, Word& bit) {
  std::array<Word, 3> twice_not_thrice;
  for (int k = 0; k < 3; ++k) {
    Word once = 0, twice = 0, thrice = 0;
    for (const Bits& cells : board.cells_of) {
      thrice |= twice & cells[k];
      twice |= once & cells[k];
      once |= cells[k];
    }
    twice_not_thrice[k] = board.open[k] & twice & ~thrice;
  }
  // Of the cells with two digits, the one with the most open peers: either guess there
  // settles the most.
  int most_open = -1;
  for (int k = 0; k < 3; ++k) {
    for (Word pairs = twice_not_thrice[k]; pairs != 0; pairs &= pairs - 1) {
      const Bits& peers = kPeerBits[27 * k + std::countr_zero(pairs)];
      const int open = CountBits(peers[0] & board.open[0]) + CountBits(peers[1] & board.open[1]) +
                       CountBits(peers[2] & board.open[2]);
      if (open > most_open) most_open = open, stack = k, bit = pairs & (0u - pairs);
    }
  }
  if (most_open >= 0) return true;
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

// A solution to compare with: its cells of each digit, and each cell's digit (0..8).
struct Bound {
  std::array<Bits, 9> cells_of;
  std::array<std::uint8_t, board::kCells> digit;
};

Bound BoundOf(const Board& solved) {
  Bound bound;
  bound.cells_of = solved.cells_of;
  for (int d = 0; d < 9; ++d) {
    for (int k = 0; k < 3; ++k) {
      for (Word cells = solved.cells_of[d][k]; cells != 0; cells &= cells - 1) {
        bound.digit[27 * k + std::countr_zero(cells)] = static_cast<std::uint8_t>(d);
      }
    }
  }
  return bound;
}

enum class InOrder { kFound, kNone, kGaveUp };

// Depth-first on the first open cell in column-major order, digits ascending: the first
// solution met is the smallest below board, which then holds it. Each guess spends one of
// guesses_left; when they run out the search gives up.
InOrder SearchInOrder(Board& board, int& guesses_left) {
  if (!Deduce(board)) return InOrder::kNone;
  int stack = 0;
  while (stack < 3 && board.open[stack] == 0) ++stack;
  if (stack == 3) return InOrder::kFound;
  const Word bit = board.open[stack] & (0u - board.open[stack]);
  int digits[9];
  const int count = DigitsAt(board, stack, bit, digits);
  const int cell = 27 * stack + std::countr_zero(bit);
  for (int i = 0; i < count; ++i) {
    if (--guesses_left < 0) return InOrder::kGaveUp;
    // The last digit needs no copy: nothing of this level is read after it.
    if (i == count - 1) {
      Place(board, digits[i], cell);
      return SearchInOrder(board, guesses_left);
    }
    Board trial = board;
    Place(trial, digits[i], cell);
    const InOrder found = SearchInOrder(trial, guesses_left);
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
// search never has to undo.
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
  // The first solution found and the last one.
  const Bound& first_found() const { return first_found_; }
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
      Word unlike = 0;  // the cells of the stack that are open or hold another digit
      for (stack = 0; stack < 3; ++stack) {
        Word like = 0;
        for (int d = 0; d < 9; ++d) like |= board.cells_of[d][stack] & bound_->cells_of[d][stack];
        unlike = (~like | board.open[stack]) & kStackCells;
        if (unlike != 0) break;
      }
      if (stack == 3) return Pruned(stack);
      bit = unlike & (0u - unlike);
      const int own = bound_->digit[27 * stack + std::countr_zero(bit)];
      const unsigned wrong = 0x1FEu << own;  // the digits above own
      bool removed = false, kept = false;
      for (int d = 0; d < 9; ++d) {
        if ((board.cells_of[d][stack] & bit) == 0) continue;
        if (wrong & (1u << d)) {
          board.cells_of[d][stack] &= ~bit;
          removed = true;
        } else {
          kept = true;
        }
      }
      if (!kept) return Pruned(stack);
      if (!removed) {
        return column_first_ && (board.open[stack] & bit) != 0 &&
               (board.cells_of[own][stack] & bit) != 0;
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

// [digits]: bit kLane * d set for each digit index d in digits, one 7-bit lane per digit.
constexpr int kLane = 7;
constexpr std::array<std::uint64_t, 512> MakeLanes() {
  std::array<std::uint64_t, 512> lanes{};
  for (unsigned digits = 0; digits < 512; ++digits) {
    for (int d = 0; d < 9; ++d) {
      if (digits & (1u << d)) lanes[digits] |= std::uint64_t{1} << (kLane * d);
    }
  }
  return lanes;
}
constexpr std::array<std::uint64_t, 512> kLanesOf = MakeLanes();

// The bit boards of standard masks: a cell with one digit is placed at once. False when two
// such cells of one unit hold the same digit.
bool Load(const CellMasks& masks, Board& board) {
  board = Board{};
  for (Bits& seen : board.seen_by_hidden) seen = {1u << 31, 0, 0};
  board.seen_by_locked = board.seen_by_hidden;
  board.open = {kStackCells, kStackCells, kStackCells};
  std::array<Bits, 9> placed_of{};  // [d]: the cells placed with d + 1
  for (int stack = 0; stack < 3; ++stack) {
    // Seven cells at a time: each one's digits spread into the nine lanes, shifted by its
    // place in the group, then each lane is one digit's places.
    for (int first = 0; first < 27; first += 7) {
      std::uint64_t lanes = 0;
      const int end = first + 7 < 27 ? first + 7 : 27;
      for (int place = first; place < end; ++place) {
        // A mask has bit v for the digit v; the board keeps d + 1 at index d.
        const Word digits = masks[27 * stack + place] >> 1;
        lanes |= kLanesOf[digits & 0x1FF] << (place - first);
        if (digits != 0 && AtMostOneBit(digits)) {
          placed_of[std::countr_zero(digits)][stack] |= 1u << place;
          board.open[stack] &= ~(1u << place);
        }
      }
      for (int d = 0; d < 9; ++d) {
        board.cells_of[d][stack] |= static_cast<Word>((lanes >> (kLane * d)) & 0x7F) << first;
      }
    }
  }
  for (int d = 0; d < 9; ++d) {
    for (int k = 0; k < 3; ++k) {
      for (Word cells = placed_of[d][k]; cells != 0; cells &= cells - 1) {
        const Bits& peers = kPeerBits[27 * k + std::countr_zero(cells)];
        for (int j = 0; j < 3; ++j) board.cells_of[d][j] &= ~peers[j];
        ++board.placed[d];
      }
    }
    // A placed cell that lost its digit: a peer was placed with the same one.
    for (int k = 0; k < 3; ++k) {
      if (placed_of[d][k] & ~board.cells_of[d][k]) return false;
    }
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

// The digits of a board without open cells.
void WriteDigits(const Board& solved, CellDigits& solution) {
  for (int d = 0; d < 9; ++d) {
    for (int k = 0; k < 3; ++k) {
      for (Word cells = solved.cells_of[d][k]; cells != 0; cells &= cells - 1) {
        solution[27 * k + std::countr_zero(cells)] = static_cast<std::uint8_t>(d + 1);
      }
    }
  }
}

}  // namespace

bool SmallestSolution(const CellMasks& masks, CellDigits& solution, int guesses_in_order) {
  Board start;
  if (!Load(masks, start) || !Deduce(start)) return false;
  Board in_order = start;
  int guesses_left = guesses_in_order;
  switch (SearchInOrder(in_order, guesses_left)) {
    case InOrder::kFound:
      WriteDigits(in_order, solution);
      return true;
    case InOrder::kNone:
      return false;
    case InOrder::kGaveUp:
      break;
  }
  // Some solution S first, then on by fewest digits for one before S: on a board with one
  // solution that part fails quickly, and S is the answer.
  Board board = start;
  SolutionSearch first(SolutionSearch::Bounding::kFirstIsBound, 2);
  first.Visit(board);
  if (first.found() == 0) return false;
  Bound best = first.last_found();
  // A board with more than one solution: from here each smaller solution is sought cell by
  // cell in column-major order, so that at most one search per cell finds one. The one found
  // differs first at a cell whose smaller digits all failed, with every earlier cell as in the
  // answer: those cells and that one are the answer's, and the next search starts there.
  Board root = start;
  for (bool smaller = first.found() == 2; smaller;) {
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
  for (int cell = 0; cell < board::kCells; ++cell) {
    solution[cell] = static_cast<std::uint8_t>(best.digit[cell] + 1);
  }
  return true;
}

bool FindSmallestSolution(const CellGrid& board, CellGrid& solution, int guesses_in_order) {
  CellDigits digits;
  if (!SmallestSolution(MasksOf(board), digits, guesses_in_order)) return false;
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
