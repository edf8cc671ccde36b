// The rule's propagation on a board that has a valid solution, computed on the search's bit
// boards in rounds over the whole board rather than call by call.
//
// On such a board the rule's passes end on the same board whatever the order of the calls: every
// step the rule takes keeps every valid solution (solver/sudoku_solver.h), and a step that can be
// taken on a board can still be taken, with the same effect, on any board it leads to that keeps
// those solutions. A removal stays one, as solved cells stay solved. A unit single on the last
// digit v of a list stays one: v stands in that cell in every solution, so removals never take
// it out, the list keeps no digit above v, and v's other places in the unit only shrink. Each
// call is thus a monotone, shrinking step on those boards, and any two fair orders of such
// steps end on the same board: the largest board below the start on which no step changes
// anything. Its calls in the rule's order and the rounds below are two such orders.
//
// A round places the cells that hold one digit (their digit leaves their rows, columns and
// boxes), then takes every unit single at once: a cell whose last digit its box holds nowhere
// else, or, on the diagonal, its row or its column. Rounds go on until one changes nothing.
//
// On a board without solution the order matters. Whether there is one is known only after the
// search: a contradiction here means none, and the caller then takes the rule's passes.
#include "solver/bit_board.h"
#include "solver/mask_passes.h"

namespace shudu {
namespace SEARCH_PATH {
namespace {

constexpr Bits MakeDiagonal() {
  std::array<Word, 3> words{};
  for (int i = 0; i < board::kCells; i += 10) words[i / 27] |= 1u << (i % 27);
  return Bits{words[0], words[1], words[2], 0};
}

constexpr Bits kDiagonal = MakeDiagonal();

// The cells of `cells` that are the only one of them in their unit, for one kind of unit: each
// stack's j-th box (kBoxOfBand0, step 3) or its j-th column (kField, step 9).
Bits AloneInEach(Bits cells, Word unit_of_stack, int step) {
  Bits alone{};
  #pragma GCC unroll 3
  for (int j = 0; j < 3; ++j) {
    const Bits unit = cells & InEachStack(unit_of_stack << step * j);
    alone |= unit & WhereAtMostOne(unit);
  }
  return alone;
}

Bits AloneInRows(Bits cells) {
  const RowFold rows = FoldRows(cells);
  const Bits alone = rows.once & ~rows.twice;
  return cells & (alone | alone << 9 | alone << 18);
}

// Places the open cells that hold one digit, each digit's together: the digit leaves the
// columns, boxes and rows they touch. False when two of them in one unit hold the same digit.
// Returns whether there was any.
bool PlaceSingles(Board& board, const DigitCounts& held, bool& conflict) {
  const Bits newly = held.once & ~held.twice & board.open;
  if (!Any(newly)) return false;
  #pragma GCC unroll 9
  for (int d = 0; d < 9; ++d) {
    const Bits cells = board.cells_of[d] & newly;
    if (!Any(cells)) continue;  // in the later rounds most digits have none
    const Reach reach = ReachOf(cells);
    conflict |= reach.crowded;
    // The placed cells hold only this digit already.
    board.cells_of[d] = (board.cells_of[d] & ~reach.touched) | cells;
  }
  board.open &= ~newly;
  return true;
}

// Each digit's places where they are the only one in their box, or, on the diagonal, in their
// row or column, as last worked out, and the places they were worked out for: a digit whose
// places have not changed since has the same ones. Bit 31 is never a place, so nothing counts
// as worked out before the first round.
struct AlonePlaces {
  std::array<Bits, 9> places_of, alone_of;
  AlonePlaces() { places_of.fill(Bits{1u << 31, 0, 0, 0}); }
};

// The unit singles of the open cells, taken all at once: each cell takes its last digit.
// Returns whether there was any.
bool TakeUnitSingles(Board& board, AlonePlaces& alone) {
  std::array<Bits, 9> taken;
  Bits any{}, above{};  // above: the cells that hold a digit above d
  #pragma GCC unroll 9
  for (int d = 8; d >= 0; --d) {
    const Bits cells = board.cells_of[d];
    const Bits last = cells & ~above & board.open;
    above |= cells;
    taken[d] = Bits{};
    if (!Any(last)) continue;
    if (!Same(cells, alone.places_of[d])) {
      alone.places_of[d] = cells;
      alone.alone_of[d] = AloneInEach(cells, kBoxOfBand0, 3) |
                          (kDiagonal & (AloneInRows(cells) | AloneInEach(cells, kField, 9)));
    }
    taken[d] = last & alone.alone_of[d];
    any |= taken[d];
  }
  if (!Any(any)) return false;
  #pragma GCC unroll 9
  for (int d = 0; d < 9; ++d) board.cells_of[d] = (board.cells_of[d] & ~any) | taken[d];
  return true;
}

// The masks of a board's cells.
#ifdef SUDOKU_SEARCH_PATH_WIDE
// A stack's 27 cells at once (AVX2), two bytes each: one for the digits 1..7 (bits 1..7 of a
// mask), one for 8 and 9 (its bits 8 and 9), the two then interleaved to the masks.
void WriteMasksOf(const Board& board, CellMasks& masks) {
  __m256i both_halves[9];
  #pragma GCC unroll 9
  for (int d = 0; d < 9; ++d) both_halves[d] = InBothHalves(board.cells_of[d]);
  // The cells past a stack's 27 are covered by the next stack, written after; past the board's
  // end they fall into this slack.
  alignas(32) std::array<Mask, 2 * 27 + 32> padded;
  #pragma GCC unroll 3
  for (int k = 0; k < 3; ++k) {
    __m256i low = _mm256_setzero_si256(), high = _mm256_setzero_si256();
    #pragma GCC unroll 9
    for (int d = 0; d < 9; ++d) {
      const __m256i held = StackCellBytes(both_halves[d], k);
      const auto bit = static_cast<char>(1u << ((d + 1) % 8));  // its bit in its byte
      if (d < 7) {
        low = _mm256_or_si256(low, _mm256_and_si256(held, _mm256_set1_epi8(bit)));
      } else {
        high = _mm256_or_si256(high, _mm256_and_si256(held, _mm256_set1_epi8(bit)));
      }
    }
    // Interleaving works within 128-bit halves: cells 0..7 and 16..23, then 8..15 and 24..31.
    const __m256i some = _mm256_unpacklo_epi8(low, high);
    const __m256i others = _mm256_unpackhi_epi8(low, high);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(&padded[27 * k]),
                        _mm256_permute2x128_si256(some, others, 0x20));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(&padded[27 * k + 16]),
                        _mm256_permute2x128_si256(some, others, 0x31));
  }
  std::memcpy(masks.data(), padded.data(), sizeof masks);
}
#else
// A run of cells' masks in the lanes of one register: eight in SSE2's (sixteen lanes would be
// taken apart lane by lane).
typedef Mask LaneMasks __attribute__((vector_size(16)));
constexpr int kLanes = sizeof(LaneMasks) / sizeof(Mask);

LaneMasks LaneBits() {  // lane i: bit i
  LaneMasks bits{};
  for (int i = 0; i < kLanes; ++i) bits[i] = static_cast<Mask>(1u << i);
  return bits;
}

// The masks of a board's cells: a register's run of cells at a time, each digit's bits of
// those cells spread to the lanes that hold a bit of their own.
void WriteMasksOf(const Board& board, CellMasks& masks) {
  std::array<std::uint64_t, 9> low, high;  // [d]: cells 0..63 and 64..80 in column-major order
  #pragma GCC unroll 9
  for (int d = 0; d < 9; ++d) {
    const Bits c = board.cells_of[d];
    low[d] = std::uint64_t{c[0]} | std::uint64_t{c[1]} << 27 | std::uint64_t{c[2]} << 54;
    high[d] = c[2] >> 10;
  }
  constexpr int kRuns = (board::kCells + kLanes - 1) / kLanes;
  alignas(32) std::array<Mask, kRuns * kLanes> padded;
  const LaneMasks lane_bits = LaneBits();
  #pragma GCC unroll 11
  for (int run = 0; run < kRuns; ++run) {
    const int first = kLanes * run;
    LaneMasks lanes{};
    #pragma GCC unroll 9
    for (int d = 0; d < 9; ++d) {
      const auto bits = static_cast<Mask>(first < 64 ? low[d] >> first : high[d] >> (first - 64));
      const auto held = reinterpret_cast<LaneMasks>(((LaneMasks{} + bits) & lane_bits) != 0);
      const auto digit_bit = static_cast<Mask>(1u << (d + 1));
      lanes |= held & (LaneMasks{} + digit_bit);
    }
    std::memcpy(&padded[first], &lanes, sizeof lanes);
  }
  std::memcpy(masks.data(), padded.data(), sizeof masks);
}

#endif

}  // namespace

BoardState PropagateSolvableMasks(CellMasks& masks) {
  Board board;
  return PropagateSolvableMasks(masks, board);
}

// The rounds end when one places no cell and takes no single, so every cell left with one
// digit has been placed, as loading the masks would place it.
BoardState PropagateSolvableMasks(CellMasks& masks, Board& board) {
  // Loading places the solved cells, as the first round would.
  if (!Load(masks, board)) return BoardState::kContradictory;
  AlonePlaces alone;
  for (;;) {
    const DigitCounts held = CountDigits(board.cells_of);
    if (Any(kAllCells & ~held.once)) return BoardState::kContradictory;  // an empty cell
    bool conflict = false;
    const bool placed = PlaceSingles(board, held, conflict);
    if (conflict) return BoardState::kContradictory;
    if (!TakeUnitSingles(board, alone) && !placed) break;
  }
  WriteMasksOf(board, masks);
  return Any(board.open) ? BoardState::kOpen : BoardState::kSolved;
}

}  // namespace SEARCH_PATH
}  // namespace shudu
