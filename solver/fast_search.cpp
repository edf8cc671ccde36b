// The fast complete search on bit boards (solver/bit_board.h), deduced as solver/deductions.h
// says, guessing on an open cell with few digits. Built once per search path
// (solver/path_build.h); solver/fast_search.h is its interface.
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
#include "solver/deductions.h"
#include "solver/mask_passes.h"
#include "solver/path_build.h"

namespace shudu {
namespace SEARCH_PATH {
namespace {

// The cell's digits in ascending order; returns how many.
inline int DigitsAt(const Board& board, int stack, Word bit, int (&digits)[9]) {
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
inline bool ChooseCell(const Board& board, int& stack, Word& bit) {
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
#ifdef SUDOKU_SEARCH_PATH_WIDE
    if (twice_not_thrice[k] == 0) continue;
    // The stack's words of digits 0..7 side by side in one 256-bit vector: a cell's bit in the
    // eight, shifted to the top, gives its digits in one movemask.
    const TwoBoards words_of_stack = {board.cells_of[0][k], board.cells_of[1][k],
                                      board.cells_of[2][k], board.cells_of[3][k],
                                      board.cells_of[4][k], board.cells_of[5][k],
                                      board.cells_of[6][k], board.cells_of[7][k]};
#endif
    for (Word pairs = twice_not_thrice[k]; pairs != 0; pairs &= pairs - 1) {
      const int at = std::countr_zero(pairs), cell = 27 * k + at;
#ifdef SUDOKU_SEARCH_PATH_WIDE
      const TwoBoards at_top = words_of_stack << (31 - at);
      unsigned digits = static_cast<unsigned>(_mm256_movemask_ps(reinterpret_cast<__m256>(at_top))) |
                        (board.cells_of[8][k] >> at & 1) << 8;
#else
      unsigned digits = 0;
      #pragma GCC unroll 9
      for (int d = 0; d < 9; ++d) digits |= (board.cells_of[d][k] >> at & 1) << d;
#endif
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


// A solution to compare with: its cells of each digit, and each cell's digit (0..8).
struct Bound {
  std::array<Bits, 9> cells_of;
  std::array<std::uint8_t, board::kCells> digit;
};

inline Bound BoundOf(const Board& solved) {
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
    switch (KeepBeforeBound(board, stack, bit)) {
      case BeforeBound::kNothingLeft:
        return;
      case BeforeBound::kGuessHere:
        break;
      case BeforeBound::kAnyCell:
        if (!ChooseCell(board, stack, bit)) {
          Found(board);
          return;
        }
        break;
    }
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

  // What the bound leaves of a board: the cell to guess on may be any (without a bound, or
  // where the bound asks for none), must be c, or there is no solution before the bound left.
  enum class BeforeBound { kAnyCell, kGuessHere, kNothingLeft };

  // Takes from the first cell c that does not hold the bound's digit every digit above the
  // bound's, deducing again after each such step. Nothing is left when the board is the bound
  // or c has no digit up to the bound's; on kGuessHere, stack and bit are c.
  BeforeBound KeepBeforeBound(Board& board, int& stack, Word& bit) {
    if (bound_ == nullptr) return BeforeBound::kAnyCell;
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
      if (stack == 3) return BeforeBound::kNothingLeft;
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
          MarkChanged(board, 1u << d);
          removed = true;
        } else {
          ++kept;
        }
      }
      if (kept == 0) return BeforeBound::kNothingLeft;
      if (!removed) {
        const bool holds_own =
            (board.open[stack] & bit) != 0 && (board.cells_of[own][stack] & bit) != 0;
        return holds_own && (column_first_ || kept == 2) ? BeforeBound::kGuessHere
                                                         : BeforeBound::kAnyCell;
      }
      if (!Deduce(board)) return BeforeBound::kNothingLeft;
    }
  }

  Bounding bounding_;
  int limit_;
  bool column_first_ = false;
  const Bound* bound_ = nullptr;
  int found_ = 0;
  Bound first_found_{}, last_found_{};
};

// SmallestSolution from the bit board of the masks, which it changes.
bool SmallestSolutionOf(Board& start, CellDigits& solution, int dead_ends_in_order) {
  if (!Deduce(start)) return false;
  // Column-major order, where the first solution met is the smallest, up to a few dead ends:
  // true when that decided the outcome, found then telling which.
  Board board;
  bool tried_in_order = dead_ends_in_order == 0;
  const auto decided_in_order = [&](bool& found) {
    tried_in_order = true;
    int dead_ends_left = dead_ends_in_order;
    board = start;
    const InOrder outcome = SearchInOrder(board, dead_ends_left);
    if (outcome == InOrder::kFound) ReadSolution(board.cells_of, solution);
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
    ReadSolution(first.last_found().cells_of, solution);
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
  ReadSolution(best.cells_of, solution);
  return true;
}

}  // namespace

bool SmallestSolution(const CellMasks& masks, CellDigits& solution, int dead_ends_in_order) {
  Board start;
  return Load(masks, start) && SmallestSolutionOf(start, solution, dead_ends_in_order);
}

bool PropagateAndSolve(CellMasks& masks, BoardState& state, CellDigits& solution,
                       int dead_ends_in_order) {
  Board board;
  state = PropagateSolvableMasks(masks, board);
  return state == BoardState::kOpen && SmallestSolutionOf(board, solution, dead_ends_in_order);
}

int CountSolutions(const CellMasks& masks, int limit) {
  Board start;
  if (!Load(masks, start)) return 0;
  SolutionSearch count(SolutionSearch::Bounding::kNone, limit);
  count.Visit(start);
  return count.found();
}

// This path's entry, which solver/search_paths.cpp chooses from.
#ifdef SUDOKU_SEARCH_PATH_WIDE
extern const SearchPath kSearchPath = {"x86-64-v3", PropagateMasks, PropagateSolvableMasks,
                                       PropagateAndSolve, SmallestSolution, CountSolutions};
#else
extern const SearchPath kSearchPath = {"x86-64", PropagateMasks, PropagateSolvableMasks,
                                       PropagateAndSolve, SmallestSolution, CountSolutions};
#endif

}  // namespace SEARCH_PATH
}  // namespace shudu
