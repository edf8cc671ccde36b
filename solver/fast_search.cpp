// The fast complete search on bit boards (solver/bit_board.h), deduced as solver/deductions.h
// says, guessing on an open cell with few digits or on a digit's two places in a unit. Built
// once per search path (solver/path_build.h); solver/fast_search.h is its interface.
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

// A guess: a cell, each of whose digits is tried in turn, or a digit with two places left in
// some unit, tried in the one place and then in the other.
struct Guess {
  int digit;        // the digit of two places; -1 for a cell
  int cell, other;  // the cell, or the digit's two places
};

// Where a count of bits per lane is exactly two.
inline Bits WhereTwo(Bits bits) {
  const Bits rest = bits & (bits - 1);
  return ~WhereEmpty(rest) & WhereAtMostOne(rest);
}

// The first cell of a board (column-major), which has one.
inline int FirstCell(Bits cells) {
  int k = 0;
  while (k < 2 && cells[k] == 0) ++k;
  return 27 * k + std::countr_zero(cells[k]);
}

// A cell's peers: 8 in its column, 8 in its row, 4 more in its box.
constexpr int kMostPeers = 20;

// The best guess on a digit's two places in a unit, scored as ChooseGuess says, when it scores
// more than `than`; pairs_of[d] holds the cells of two digits that hold d.
inline bool BestTwoPlaces(const Board& board, const std::array<Bits, 9>& pairs_of, int than,
                          Guess& guess) {
  int best = than;
  // The digit's places first and second, scored; both are open. The open peers, which add
  // less than 32, are counted only where they can make the difference.
  const auto score = [&](int digit, int first, int second) {
    const Bits linked = pairs_of[digit] & ~(kCellBits[first] | kCellBits[second]);
    const Bits first_peers = kPeerBits[first], second_peers = kPeerBits[second];
    const int pairs = (CountBits(first_peers & linked) + CountBits(second_peers & linked)) * 32;
    if (pairs + kMostPeers <= best) return;
    const int value = pairs + std::min(CountBits(first_peers & board.open),
                                       CountBits(second_peers & board.open));
    if (value > best) best = value, guess = Guess{digit, first, second};
  };
  // Two places in one stack's word.
  const auto score_word = [&](int digit, int k, Word word) {
    score(digit, 27 * k + std::countr_zero(word), 27 * k + std::countr_zero(word & (word - 1)));
  };
  #pragma GCC unroll 1
  for (int d = 0; d < 9; ++d) {
    // Each of the digit's cells of two digits adds at most 32 for each of the two places.
    if (CountBits(pairs_of[d]) * 64 + kMostPeers <= best) continue;
    const Bits cells = board.cells_of[d] & board.open;
    #pragma GCC unroll 3
    for (int j = 0; j < 3; ++j) {  // each stack's j-th column and its j-th box
      const Bits column = cells & InEachStack(kField << 9 * j);
      const Bits box = cells & InEachStack(kBoxOfBand0 << 3 * j);
      const Bits two_column = column & WhereTwo(column), two_box = box & WhereTwo(box);
      // The stacks where they are, a bit each, from the lanes' top bits.
      for (unsigned in = lanes::TopBits(~WhereEmpty(two_column)) & 7; in != 0; in &= in - 1) {
        score_word(d, std::countr_zero(in), two_column[std::countr_zero(in)]);
      }
      for (unsigned in = lanes::TopBits(~WhereEmpty(two_box)) & 7; in != 0; in &= in - 1) {
        score_word(d, std::countr_zero(in), two_box[std::countr_zero(in)]);
      }
    }
    // Rows: in each stack, the rows that one, two and three of its columns hold the digit in;
    // then the three stacks added up the same way.
    const Bits a = cells & kField, b = (cells >> 9) & kField, c = cells >> 18;
    const Bits once = a | b | c, twice = (a & b) | (c & (a | b)), thrice = a & b & c;
    const Word once01 = once[0] | once[1], twice01 = twice[0] | twice[1] | (once[0] & once[1]);
    const Word thrice01 = thrice[0] | thrice[1] | (twice[0] & once[1]) | (once[0] & twice[1]);
    const Word rows_twice = twice01 | twice[2] | (once01 & once[2]);
    const Word rows_thrice = thrice01 | thrice[2] | (twice01 & once[2]) | (once01 & twice[2]);
    for (Word rows = rows_twice & ~rows_thrice; rows != 0; rows &= rows - 1) {
      const Bits places = cells & InEachStack(kRowOf0 << std::countr_zero(rows));
      const int first = FirstCell(places);
      score(d, first, FirstCell(places & ~kCellBits[first]));
    }
  }
  return best > than;
}

// Where to guess next; false when no cell is open.
//
// Of the cells with two digits, the one with the most peers of two digits that share one of its
// own, then with the most open peers, then the first: either guess there sets off the most
// chains of such pairs and settles the most. Kept as the largest of
// (linked pairs * 32 + open peers) * 128 + 127 - cell, which needs no branch.
//
// A digit with two places in a unit is guessed on instead where it does better by the same
// measure: its peers of two digits that hold it (those of both places, each becoming a single
// in one of the two guesses), then the open peers of the place with fewer, since a guess places
// the digit in only one of them. A cell with two digits is such a guess where the unit is the
// cell; the digit's two places reach further, which on hard puzzles settles more per guess.
// Without any cell of two digits, such a digit is the guess, or else the first cell
// (column-major) with the fewest digits.
inline bool ChooseGuess(const Board& board, Guess& guess) {
  if (!Any(board.open)) return false;
  Bits once{}, twice{}, thrice{};
  #pragma GCC unroll 9
  for (const Bits& cells : board.cells_of) {
    thrice |= twice & cells;
    twice |= once & cells;
    once |= cells;
  }
  const Bits twice_not_thrice = board.open & twice & ~thrice;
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
  // The digits' two places are looked at only where the best cell links no pair: looking
  // costs about what a guess does, and only there does a better guess turn up often enough
  // to pay for it.
  const int best_cell_score = best < 0 ? -1 : best / 128;
  if (best_cell_score < 32 && BestTwoPlaces(board, pairs_of, best_cell_score, guess)) return true;
  if (best >= 0) {
    const int cell = 127 - best % 128;
    guess = Guess{-1, cell, cell};
    return true;
  }
  int best_count = 10;
  for (int k = 0; k < 3; ++k) {
    for (Word open = board.open[k]; open != 0; open &= open - 1) {
      const int at = std::countr_zero(open);
      int count = 0;
      for (const Bits& cells : board.cells_of) count += (cells[k] >> at & 1) != 0;
      if (count < best_count) guess = Guess{-1, 27 * k + at, 27 * k + at}, best_count = count;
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

// A depth-first search over the solutions of a board, guessing where ChooseGuess says, that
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
// smaller digit only: that is a pair as good as the one ChooseGuess would pick, and the guess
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
      case BeforeBound::kAnyCell: {
        Guess guess;
        if (!ChooseGuess(board, guess)) {
          Found(board);
          return;
        }
        if (guess.digit >= 0) {
          GuessPlaces(board, guess);
          return;
        }
        stack = guess.cell / 27;
        bit = 1u << guess.cell % 27;
        break;
      }
    }
    int digits[9];
    const int count = DigitsAt(board, stack, bit, digits);
    const int cell = 27 * stack + std::countr_zero(bit);
    if (count == 2 && !column_first_) PutFailingFirst(board, cell, digits);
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

  // Of a cell's two digits, the one that more of its peers hold first: placing it takes the
  // more from them, so that were it wrong it would fail the sooner. Only the guesses on the way
  // to the first solution found depend on the order (below a guess with no solution under it,
  // every digit is searched in full either way), and there the digit tried second is searched
  // with that solution as the bound when the first was right: the slower one to fail is better
  // left for when the bound prunes it. Column first keeps the digits ascending: the solution
  // it finds must take the smallest digit that c can.
  static void PutFailingFirst(const Board& board, int cell, int (&digits)[9]) {
    const Bits peers = kPeerBits[cell];
    const int first = CountBits(peers & board.cells_of[digits[0]]);
    if (CountBits(peers & board.cells_of[digits[1]]) > first) std::swap(digits[0], digits[1]);
  }

  // The guess on a digit's two places: the one that more of the digit's peers hold first, as
  // PutFailingFirst orders a cell's digits. The two leave no solution out: the digit stands
  // in one of them.
  void GuessPlaces(Board& board, Guess guess) {
    const Bits places = board.cells_of[guess.digit];
    if (CountBits(kPeerBits[guess.other] & places) > CountBits(kPeerBits[guess.cell] & places)) {
      std::swap(guess.cell, guess.other);
    }
    Board trial = board;
    Place(trial, guess.digit, guess.cell);
    Visit(trial);
    if (found_ >= limit_) return;
    Place(board, guess.digit, guess.other);
    Visit(board);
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
