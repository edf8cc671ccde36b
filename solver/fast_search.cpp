// The fast complete search: for each digit a bit board of the cells that may still hold it;
// naked singles, hidden singles in all 27 units and box-line interactions to a fixpoint; then
// a guess on the first open cell in column-major order, values ascending.
//
// Bit boards follow the column-major cell order, cut into the three stacks of three columns:
//
//   cell i = 9 * column + row (both from 0)   ->   word i / 27, bit i % 27
//   in a word:  bits 0..8 = its first column (rows 0..8), 9..17 the second, 18..26 the third
//
// so a column is a 9-bit field, a box three 3-bit pieces of one word, and a row one bit in each
// field of each word. The first open cell is the lowest bit of the first non-zero open word.
//
// Why the first solution found is the column-major smallest: propagation only removes values
// that no solution of the board uses, so the subtree of a guess "cell = v" holds exactly the
// solutions with that value there. All cells before the guessed one are solved, and values are
// tried in ascending order, so solutions are met in lexicographic order. Guessing on the cell
// with the fewest candidates would be quicker on hard boards but would lose that order.
#include "solver/fast_search.h"

#include <array>
#include <string>
#include <bit>
#include <cstdint>

#include "platform/fatal.h"

namespace {

using Word = std::uint32_t;
using Bits = std::array<Word, 3>;  // one word per stack

constexpr Word kField = 0x1FF;                  // one column of a stack
constexpr Word kBoxOfBand0 = 0x1C0E07;          // rows 0..2 of the three columns
constexpr Word kRowOf0 = 1u | 1u << 9 | 1u << 18;  // row 0 in the three columns

// For a word that is not zero.
constexpr bool IsSingle(Word word) { return (word & (word - 1)) == 0; }

// Every cell's peers (row, column and box, the cell itself excluded) as a bit board.
constexpr std::array<Bits, 81> MakePeers() {
  std::array<Bits, 81> peers{};
  for (int i = 0; i < 81; ++i) {
    for (int j = 0; j < 81; ++j) {
      const bool same_column = i / 9 == j / 9, same_row = i % 9 == j % 9;
      const bool same_box = i / 27 == j / 27 && i % 9 / 3 == j % 9 / 3;
      if (j != i && (same_column || same_row || same_box)) peers[i][j / 27] |= 1u << (j % 27);
    }
  }
  return peers;
}

constexpr std::array<Bits, 81> kPeers = MakePeers();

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
  for (int k = 0; k < 3; ++k) board.cells_of[digit][k] &= ~kPeers[cell][k];
  for (Bits& cells : board.cells_of) cells[stack] &= ~bit;
  board.cells_of[digit][stack] |= bit;
  board.open[stack] &= ~bit;
  ++board.placed[digit];
}

// The digit of a cell that holds exactly one, or -1 when it holds none.
int OnlyDigit(const Board& board, int stack, Word bit) {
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
    for (int j = 0; j < 3; ++j) {  // the stack's j-th column and its j-th box
      const Word column = word & (kField << 9 * j);
      const Word box = word & (kBoxOfBand0 << 3 * j);
      if (column == 0 || box == 0) return false;
      if (IsSingle(column)) found |= column;
      if (IsSingle(box)) found |= box;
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
      if (IsSingle(part)) tables.alone[x] |= static_cast<std::uint16_t>(part);
    }
  }
  return tables;
}

constexpr GroupTables kGroups = MakeGroupTables();
constexpr int kOther[3][2] = {{1, 2}, {0, 2}, {0, 1}};

// For a mask made of whole groups.
constexpr bool IsOneGroup(Word groups) { return groups != 0 && IsSingle(groups & 0x49); }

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
// steps wait until the cheaper ones are done. False on a contradiction. A board with no open
// cell left afterwards is a valid solution: a digit is placed only where it may stand, and
// then leaves every peer.
bool Propagate(Board& board) {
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

// The first open cell in column-major order, as a stack and a bit; false when none is open.
bool FirstOpenCell(const Board& board, int& stack, Word& bit) {
  for (stack = 0; stack < 3; ++stack) {
    if (board.open[stack] != 0) {
      bit = board.open[stack] & (0u - board.open[stack]);
      return true;
    }
  }
  return false;
}

int CellOf(int stack, Word bit) { return 27 * stack + std::countr_zero(bit); }

// The cell's digits in ascending order; returns how many.
int DigitsOf(const Board& board, int stack, Word bit, int (&digits)[9]) {
  int count = 0;
  for (int d = 0; d < 9; ++d) {
    if (board.cells_of[d][stack] & bit) digits[count++] = d;
  }
  return count;
}

enum class Found { kYes, kNo, kGaveUp };

// Depth-first over the first open cell; board is propagated and consistent. On success board
// holds the smallest solution below it. Each guess spends one of guesses_left; when they run
// out the search gives up.
Found SearchInOrder(Board& board, int& guesses_left) {
  int stack;
  Word bit;
  if (!FirstOpenCell(board, stack, bit)) return Found::kYes;
  int digits[9];
  const int count = DigitsOf(board, stack, bit, digits);
  for (int i = 0; i < count; ++i) {
    if (--guesses_left < 0) return Found::kGaveUp;
    // The last digit needs no copy: nothing of this level is read after it.
    if (i == count - 1) {
      Place(board, digits[i], CellOf(stack, bit));
      return Propagate(board) ? SearchInOrder(board, guesses_left) : Found::kNo;
    }
    Board trial = board;
    Place(trial, digits[i], CellOf(stack, bit));
    const Found found = Propagate(trial) ? SearchInOrder(trial, guesses_left) : Found::kNo;
    if (found == Found::kYes) board = trial;
    if (found != Found::kNo) return found;
  }
  return Found::kNo;
}

// The open cell with the fewest digits (the first found with two, when there is one), as a
// stack and a bit; false when none is open.
bool FewestDigitsCell(const Board& board, int& best_stack, Word& best_bit) {
  best_stack = -1;
  int best_count = 10;
  for (int k = 0; k < 3 && best_count > 2; ++k) {
    for (Word open = board.open[k]; open != 0 && best_count > 2; open &= open - 1) {
      const Word bit = open & (0u - open);
      int count = 0;
      for (const Bits& cells : board.cells_of) count += (cells[k] & bit) != 0;
      if (count < best_count) best_stack = k, best_bit = bit, best_count = count;
    }
  }
  return best_stack >= 0;
}

// Some solution below a propagated, consistent board, guessing on the open cell with the
// fewest digits: the quick way to tell whether any solution is left at all.
bool SearchAny(Board& board) {
  int best_stack;
  Word best_bit;
  if (!FewestDigitsCell(board, best_stack, best_bit)) return true;
  int digits[9];
  const int count = DigitsOf(board, best_stack, best_bit, digits);
  for (int i = 0; i < count; ++i) {
    Board trial = board;
    Place(trial, digits[i], CellOf(best_stack, best_bit));
    if (Propagate(trial) && SearchAny(trial)) {
      board = trial;
      return true;
    }
  }
  return false;
}

// Adds the solutions below a propagated, consistent board to count, guessing on the open cell
// with the fewest digits, and stops once count reaches limit.
void CountBelow(const Board& board, int limit, int& count) {
  int best_stack;
  Word best_bit;
  if (!FewestDigitsCell(board, best_stack, best_bit)) {
    ++count;
    return;
  }
  int digits[9];
  const int n = DigitsOf(board, best_stack, best_bit, digits);
  for (int i = 0; i < n && count < limit; ++i) {
    Board trial = board;
    Place(trial, digits[i], CellOf(best_stack, best_bit));
    if (Propagate(trial)) CountBelow(trial, limit, count);
  }
}

// The smallest solution built cell by cell in column-major order: each cell takes its smallest
// digit under which SearchAny still finds a solution. A digit whose subtree holds none is
// refuted by the quick search instead of being explored in column-major order, where a
// contradiction that lies late in that order is met again under every earlier guess.
bool SearchInOrderWithWitness(Board& board) {
  Board witness = board;  // a solution that keeps every cell fixed so far
  if (!SearchAny(witness)) return false;
  int stack;
  Word bit;
  while (FirstOpenCell(board, stack, bit)) {
    int digits[9];
    const int count = DigitsOf(board, stack, bit, digits);
    for (int i = 0; i < count; ++i) {
      const int d = digits[i];
      if (witness.cells_of[d][stack] & bit) {
        // The witness shows that a solution is left with this digit here.
        Place(board, d, CellOf(stack, bit));
        Propagate(board);
        break;
      }
      Board trial = board;
      Place(trial, d, CellOf(stack, bit));
      if (!Propagate(trial)) continue;
      Board probe = trial;
      if (SearchAny(probe)) {
        board = trial;
        witness = probe;
        break;
      }
    }
  }
  return true;
}

// Plain column-major search first, which is the quickest on nearly every puzzle; past
// guesses_in_order guesses the witness-guided search takes over.
bool SearchSmallest(Board& board, int guesses_in_order) {
  Board in_order = board;
  int guesses_left = guesses_in_order;
  switch (SearchInOrder(in_order, guesses_left)) {
    case Found::kYes:
      board = in_order;
      return true;
    case Found::kNo:
      return false;
    case Found::kGaveUp:
      return SearchInOrderWithWitness(board);
  }
  return false;
}

// The bit boards of a grid, every cell still open.
Board Load(const CellGrid& grid) {
  Board board{};
  for (Bits& seen : board.seen_by_hidden) seen = {1u << 31, 0, 0};
  board.seen_by_locked = board.seen_by_hidden;
  for (int cell = 0; cell < 81; ++cell) {
    const Word bit = 1u << (cell % 27);
    board.open[cell / 27] |= bit;
    // DigitMask has bit v for the digit v; the board keeps d + 1 at index d.
    for (Word digits = grid(cell / 9 + 1, cell % 9 + 1).candidates.DigitMask() >> 1;
         digits != 0; digits &= digits - 1) {
      board.cells_of[std::countr_zero(digits)][cell / 27] |= bit;
    }
  }
  return board;
}

bool IsStrictlyAscendingDigits(const CandidateList& list) {
  std::int32_t previous = 0;
  for (const std::int32_t value : list) {
    if (value <= previous || value > 9) return false;
    previous = value;
  }
  return true;
}

}  // namespace

bool IsStandardBoard(const CellGrid& board) {
  for (int column = 1; column <= 9; ++column) {
    for (int row = 1; row <= 9; ++row) {
      // One value is ascending by itself, so one test covers solved and open cells.
      if (!IsStrictlyAscendingDigits(board(column, row).candidates)) return false;
    }
  }
  return true;
}

bool FindSmallestSolution(const CellGrid& board, CellGrid& solution) {
  return FindSmallestSolutionWithin(board, solution, kGuessesInOrder);
}

bool FindSmallestSolutionWithin(const CellGrid& board, CellGrid& solution, int guesses_in_order) {
  Board search = Load(board);
  if (!Propagate(search) || !SearchSmallest(search, guesses_in_order)) return false;
  std::array<std::int32_t, 81> digit_of;
  for (int d = 0; d < 9; ++d) {
    for (int k = 0; k < 3; ++k) {
      for (Word cells = search.cells_of[d][k]; cells != 0; cells &= cells - 1) {
        digit_of[27 * k + std::countr_zero(cells)] = d + 1;
      }
    }
  }
  std::array<CandidateList, 10> lists;  // [v]: the list [v], made once rather than 81 times
  for (std::int32_t v = 1; v <= 9; ++v) lists[v] = CandidateList{v};
  for (int cell = 0; cell < 81; ++cell) {
    solution(cell / 9 + 1, cell % 9 + 1).candidates = lists[digit_of[cell]];
  }
  return true;
}

int CountSolutions(const CellGrid& board, int limit) {
  if (limit < 1) FatalError("count of solutions: limit " + std::to_string(limit) + " below 1");
  Board search = Load(board);
  int count = 0;
  if (Propagate(search)) CountBelow(search, limit, count);
  return count;
}
