// The search's bit board: for each digit the cells that may still hold it, a bit per cell, and
// the cells not yet placed; the tables of each cell's bit and peers; placing digits; loading a
// board from standard masks and reading a solved board's digits out. Built once per search path
// (solver/path_build.h).
//
// A board is cut into its three stacks of three columns; a stack is one 32-bit word, and the
// three words are the lanes of one 128-bit vector (the fourth lane is always 0), so most steps
// treat the three stacks in one instruction. The wide path (AVX2) puts two digits' boards side
// by side in a 256-bit vector where a step runs over the digits: counting a cell's digits,
// hidden singles, box-line interactions, loading. Cells follow the column-major order:
//
//   cell i = 9 * column + row (both from 0)   ->   stack i / 27, bit i % 27
//
// One stack word, bit by bit (bits 27..31 are never cells):
//
//   bit  31 .. 27 | 26 ............ 18 | 17 ............. 9 | 8 .............. 0
//        unused   | third column       | second column      | first column
//                 | row 8 ...... row 0 | row 8 ...... row 0 | row 8 ...... row 0
//
//   a column       a 9-bit field: kField << 9j
//   a box          three 3-bit pieces, one per field: kBoxOfBand0 << 3b (rows 3b..3b+2)
//   a row          one bit in each field: kRowOf0 << r, and the same in the other two words
//
//                  first column   second column   third column
//        row 0        bit 0           bit 9          bit 18     -.
//        row 1        bit 1           bit 10         bit 19      |  box 0 of the stack:
//        row 2        bit 2           bit 11         bit 20     -'  kBoxOfBand0 = 0x1C0E07
//        row 3        bit 3           bit 12         bit 21
//         ...
//        row 8        bit 8           bit 17         bit 26
#pragma once

#include "solver/path_build.h"

namespace shudu {

// The short loops over the nine digits carry `#pragma GCC unroll`: at -O2 GCC leaves most of
// them rolled, and unrolled their indices become constants.
namespace SEARCH_PATH {

using Word = std::uint32_t;
// A bit board: lane k is stack k's word; the fourth lane is always 0.
using Bits = lanes::Words;

using lanes::Any;
using lanes::Same;
using lanes::WhereAtMostOne;
using lanes::WhereEmpty;

constexpr Bits InEachStack(Word word) { return Bits{word, word, word, 0}; }

constexpr Word kField = 0x1FF;                  // one column of a stack
constexpr Word kBoxOfBand0 = 0x1C0E07;          // rows 0..2 of the three columns
constexpr Word kRowOf0 = 1u | 1u << 9 | 1u << 18;  // row 0 in the three columns

// The number of bits set on a board. The wide path has an instruction for it; on the baseline,
// which lacks one (std::popcount becomes a library call there, and the package must run on
// every x86-64), neighbouring counts are added in parallel up to bytes, and the bytes summed.
inline int CountBits(Bits bits) {
#ifdef SUDOKU_SEARCH_PATH_WIDE
  // The first two stacks as one 64-bit word, the third apart.
  typedef std::uint64_t TwoWords __attribute__((vector_size(16)));
  const TwoWords pairs = reinterpret_cast<TwoWords>(bits);
  return __builtin_popcountll(pairs[0]) + __builtin_popcount(bits[2]);
#else
  bits -= (bits >> 1) & 0x55555555u;                                // 2-bit counts
  bits = (bits & 0x33333333u) + ((bits >> 2) & 0x33333333u);        // 4-bit counts
  bits = (bits + (bits >> 4)) & 0x0F0F0F0Fu;                        // byte counts, up to 8
#ifdef __SSE2__
  // The bytes of each half summed in one instruction, and the two halves added.
  const Bits sums = reinterpret_cast<Bits>(
      _mm_sad_epu8(reinterpret_cast<__m128i>(bits), _mm_setzero_si128()));
  return static_cast<int>(sums[0] + sums[2]);
#else
  bits += __builtin_shufflevector(bits, bits, 2, 3, 0, 1);           // the stacks' byte counts
  bits += __builtin_shufflevector(bits, bits, 1, 0, 3, 2);           // added: up to 32
  return static_cast<int>((bits[0] * 0x01010101u) >> 24);           // their sum, in the top byte
#endif
#endif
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

// The digits, as bits 0..8, for which of(d), a bit board, holds any bit. Four digits' boards
// are packed into one vector, 32-bit lane j digit j's four words (signed saturation keeps a
// nonzero word nonzero), and tested with one compare: a test per digit costs three times as
// many instructions.
template <typename Of>
inline unsigned DigitsWithAny(const Of& of) {
#ifdef __SSE2__
  const auto empty_of_four = [&](int d) {
    const __m128i low = _mm_packs_epi32(reinterpret_cast<__m128i>(of(d)),
                                        reinterpret_cast<__m128i>(of(d + 1)));
    const __m128i high = _mm_packs_epi32(reinterpret_cast<__m128i>(of(d + 2)),
                                         reinterpret_cast<__m128i>(of(d + 3)));
    return lanes::TopBits(WhereEmpty(reinterpret_cast<Bits>(_mm_packs_epi16(low, high))));
  };
  const unsigned empty = empty_of_four(0) | empty_of_four(4) << 4;
  return (~empty & 0xFFu) | static_cast<unsigned>(Any(of(8))) << 8;
#else
  unsigned digits = 0;
  for (int d = 0; d < 9; ++d) digits |= static_cast<unsigned>(Any(of(d))) << d;
  return digits;
#endif
}

#ifdef SUDOKU_SEARCH_PATH_WIDE
// Two bit boards side by side in one 256-bit vector (AVX2): digits 2j and 2j + 1.
typedef std::uint32_t TwoBoards __attribute__((vector_size(32)));
#endif

// Takes `cells` from every digit's places; on the wide path two digits' boards at a time.
inline void TakeFromAll(std::array<Bits, 9>& cells_of, Bits cells) {
#ifdef SUDOKU_SEARCH_PATH_WIDE
  const TwoBoards kept = ~__builtin_shufflevector(cells, cells, 0, 1, 2, 3, 0, 1, 2, 3);
  #pragma GCC unroll 4
  for (int d = 0; d < 8; d += 2) {
    TwoBoards places;
    std::memcpy(&places, &cells_of[d], sizeof places);
    places &= kept;
    std::memcpy(&cells_of[d], &places, sizeof places);
  }
  cells_of[8] &= ~cells;
#else
  #pragma GCC unroll 9
  for (Bits& places : cells_of) places &= ~cells;
#endif
}

struct Board {
  std::array<Bits, 9> cells_of;  // [d]: the cells that may hold d + 1; a placed cell holds one
  Bits open{};                   // the cells not yet placed
  // Bit d: digit d's places changed since the search for hidden singles, and the one for
  // box-line interactions, last looked at them; a digit whose places are unchanged has nothing
  // new to give. Every step that takes places marks the digits it takes from (MarkChanged): a
  // copy of each digit's places as last seen would make the board, copied at every guess,
  // nearly three times as large, and the copies and their compares cost more than the marks.
  unsigned changed_for_hidden = 0, changed_for_locked = 0;
};

// Marks the digits (bits 0..8) for both steps: their places changed.
inline void MarkChanged(Board& board, unsigned digits) {
  board.changed_for_hidden |= digits;
  board.changed_for_locked |= digits;
}

// The digits, as bits 0..8, that may stand in some cell of `cells`.
inline unsigned DigitsHolding(const std::array<Bits, 9>& cells_of, Bits cells) {
  return DigitsWithAny([&](int d) { return cells_of[d] & cells; });
}

// Fixes cell to digit, which it holds: the digit leaves the peers, the other digits the cell.
// All the cell's digits are marked, this one without a test: its peers mostly held it.
inline void Place(Board& board, int digit, int cell) {
  const Bits bit = kCellBits[cell];
  MarkChanged(board, DigitsHolding(board.cells_of, bit));
  const Bits places = board.cells_of[digit] & ~kPeerBits[cell];
  TakeFromAll(board.cells_of, bit);
  board.cells_of[digit] = places;
  board.open &= ~bit;
}

// The cells that hold at least one digit, and those that hold at least two.
struct DigitCounts {
  Bits once, twice;
};

inline DigitCounts CountDigits(const std::array<Bits, 9>& cells_of) {
#ifdef SUDOKU_SEARCH_PATH_WIDE
  // Digits 0..7 two at a time, then the two halves and digit 8: a third fewer instructions in
  // the loop that every round of naked singles runs.
  TwoBoards once2, twice2{};
  std::memcpy(&once2, &cells_of[0], sizeof once2);
  #pragma GCC unroll 3
  for (int d = 2; d < 8; d += 2) {
    TwoBoards cells;
    std::memcpy(&cells, &cells_of[d], sizeof cells);
    twice2 |= once2 & cells;
    once2 |= cells;
  }
  const Bits once_low = __builtin_shufflevector(once2, once2, 0, 1, 2, 3);
  const Bits once_high = __builtin_shufflevector(once2, once2, 4, 5, 6, 7);
  Bits twice = __builtin_shufflevector(twice2, twice2, 0, 1, 2, 3) |
               __builtin_shufflevector(twice2, twice2, 4, 5, 6, 7) | (once_low & once_high);
  Bits once = once_low | once_high;
  twice |= once & cells_of[8];
  once |= cells_of[8];
  return {once, twice};
#else
  Bits once{}, twice{};
  #pragma GCC unroll 9
  for (const Bits& cells : cells_of) {
    twice |= once & cells;
    once |= cells;
  }
  return {once, twice};
#endif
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

// The whole columns, boxes and rows that `cells` touch, and whether two of the cells share one,
// found by folding, as the hidden singles are: a loop over the cells would be mispredicted where
// it ends.
struct Reach {
  Bits touched;
  bool crowded;
};

inline Reach ReachOf(Bits cells) {
  Bits touched{}, crowded{};
  #pragma GCC unroll 3
  for (int j = 0; j < 3; ++j) {  // each stack's j-th column and its j-th box
    const Bits column_cells = InEachStack(kField << 9 * j);
    const Bits box_cells = InEachStack(kBoxOfBand0 << 3 * j);
    const Bits column = cells & column_cells, box = cells & box_cells;
    touched |= (~WhereEmpty(column) & column_cells) | (~WhereEmpty(box) & box_cells);
    crowded |= ~(WhereAtMostOne(column) & WhereAtMostOne(box));
  }
  const RowFold rows = FoldRows(cells);
  touched |= (rows.once | rows.once << 9 | rows.once << 18) & kAllCells;
  return {touched, Any(crowded | rows.twice)};
}

// Fixes every cell of `cells` to digit, which each of them holds, as Place does one by one.
// False when two of them are peers: the digit cannot stand in both. The digits of those cells,
// this one among them, are added to *changed, where given, for the caller to mark: a board
// whose every digit is marked already, as a loaded one, needs none.
inline bool PlaceAll(Board& board, int digit, Bits cells, unsigned* changed = nullptr) {
  const Reach reach = ReachOf(cells);
  if (reach.crowded) return false;
  if (changed != nullptr) *changed |= DigitsHolding(board.cells_of, cells);
  const Bits places = (board.cells_of[digit] & ~reach.touched) | cells;
  TakeFromAll(board.cells_of, cells);
  board.cells_of[digit] = places;
  board.open &= ~cells;
  return true;
}

// Bit i of the digit (0..8) of every cell that holds exactly one, as four bit boards: a
// cell's digit is then read from its four bits, with no search through the nine boards.
inline std::array<Bits, 4> DigitBitsOf(const std::array<Bits, 9>& c) {
  return {c[1] | c[3] | c[5] | c[7], c[2] | c[3] | c[6] | c[7], c[4] | c[5] | c[6] | c[7], c[8]};
}


// Solved boards read out.

#ifdef SUDOKU_SEARCH_PATH_WIDE
// A bit board in both 128-bit halves of a 256-bit vector, as StackCellBytes takes it.
inline __m256i InBothHalves(Bits bits) {
  return _mm256_broadcastsi128_si256(reinterpret_cast<__m128i>(bits));
}

// Stack k's cells as bytes (AVX2): byte j all ones where the board holds the stack's bit j,
// 0 elsewhere and past its 27 cells. Byte j takes the word's byte j / 8, picked within each
// half, whose bit j % 8 is the cell's.
inline __m256i StackCellBytes(__m256i both_halves, int k) {
  const char b = static_cast<char>(4 * k);
  const __m256i pick = _mm256_setr_epi8(b, b, b, b, b, b, b, b, b + 1, b + 1, b + 1, b + 1,
                                        b + 1, b + 1, b + 1, b + 1, b + 2, b + 2, b + 2, b + 2,
                                        b + 2, b + 2, b + 2, b + 2, b + 3, b + 3, b + 3, b + 3,
                                        b + 3, b + 3, b + 3, b + 3);
  const __m256i bit_of_byte = _mm256_set1_epi64x(0x8040201008040201);
  const __m256i bits = _mm256_and_si256(_mm256_shuffle_epi8(both_halves, pick), bit_of_byte);
  return _mm256_cmpeq_epi8(bits, bit_of_byte);
}
#else
// Eight bits spread out to eight bytes, bit i to byte i's lowest bit: the byte copies of a
// product, each masked to its own bit, which adding 0x7F carries into the byte's top bit.
constexpr std::uint64_t SpreadToBytes(Word byte) {
  const std::uint64_t copies = std::uint64_t{byte & 0xFFu} * 0x0101010101010101u;
  return (((copies & 0x8040201008040201u) + 0x7F7F7F7F7F7F7F7Fu) >> 7) & 0x0101010101010101u;
}
#endif

// Each cell's digit, as 0..8 plus first, for a board whose every cell holds exactly one digit.
// Four bit boards hold bit i of the digit for every cell; their bits become bytes many cells
// at a time, which costs far less than visiting the 81 cells one by one.
inline void WriteDigitsOf(const std::array<Bits, 9>& cells_of, std::uint8_t first,
                   std::array<std::uint8_t, board::kCells>& digits) {
  const std::array<Bits, 4> digit_bits = DigitBitsOf(cells_of);
  // The bytes past a stack's 27 cells are covered by the next stack, written after; past the
  // board's end they fall into this slack.
  std::array<std::uint8_t, 2 * 27 + 32> bytes;
#ifdef SUDOKU_SEARCH_PATH_WIDE
  // A stack's 27 cells at once (AVX2), a byte each.
  __m256i both_halves[4];
  #pragma GCC unroll 4
  for (int i = 0; i < 4; ++i) both_halves[i] = InBothHalves(digit_bits[i]);
  #pragma GCC unroll 3
  for (int k = 0; k < 3; ++k) {
    __m256i code = _mm256_set1_epi8(static_cast<char>(first));
    #pragma GCC unroll 4
    for (int i = 0; i < 4; ++i) {
      code = _mm256_add_epi8(code, _mm256_and_si256(StackCellBytes(both_halves[i], k),
                                                    _mm256_set1_epi8(static_cast<char>(1 << i))));
    }
    std::memcpy(&bytes[27 * k], &code, sizeof code);
  }
#else
  // Eight cells at a time.
  for (int k = 0; k < 3; ++k) {
    #pragma GCC unroll 4
    for (int shift = 0; shift < 27; shift += 8) {
      const std::uint64_t eight = first * 0x0101010101010101u +
                                  SpreadToBytes(digit_bits[0][k] >> shift) +
                                  (SpreadToBytes(digit_bits[1][k] >> shift) << 1) +
                                  (SpreadToBytes(digit_bits[2][k] >> shift) << 2) +
                                  (SpreadToBytes(digit_bits[3][k] >> shift) << 3);
      std::memcpy(&bytes[27 * k + shift], &eight, sizeof eight);
    }
  }
#endif
  std::memcpy(digits.data(), bytes.data(), board::kCells);
}


// A solution's digits 1..9, from a board whose every cell holds exactly one digit.
inline void ReadSolution(const std::array<Bits, 9>& cells_of, CellDigits& solution) {
  WriteDigitsOf(cells_of, 1, solution);
}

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
inline bool Load(const CellMasks& masks, Board& board) {
  board = Board{};
  MarkChanged(board, 0x1FF);  // nothing looked at yet
  // Each digit's places, a word per stack.
  std::array<std::array<Word, 3>, 9> words{};  // [d][stack]
#ifdef SUDOKU_SEARCH_PATH_WIDE
  // 32 cells at a time (AVX2): each mask shifted so that the digit's bit is its sign, packed
  // to bytes with the sign kept, and the bytes' signs gathered in one movemask; the 81 cells'
  // bits then cut into the three stacks' 27.
  alignas(32) std::array<std::uint16_t, 96> padded{};
  std::memcpy(padded.data(), masks.data(), sizeof masks);
  __m256i sixteen[6];
  for (int i = 0; i < 6; ++i) {
    sixteen[i] = _mm256_load_si256(reinterpret_cast<const __m256i*>(&padded[16 * i]));
  }
  constexpr std::uint64_t kStack = (1u << 27) - 1;
  #pragma GCC unroll 9
  for (int d = 0; d < 9; ++d) {
    std::array<std::uint64_t, 3> chunk;
    #pragma GCC unroll 3
    for (int c = 0; c < 3; ++c) {
      const __m256i packed = _mm256_packs_epi16(_mm256_slli_epi16(sixteen[2 * c], 14 - d),
                                                _mm256_slli_epi16(sixteen[2 * c + 1], 14 - d));
      // packs works in 128-bit halves: the quarters back in cell order.
      const __m256i ordered = _mm256_permute4x64_epi64(packed, 0xD8);
      chunk[c] = static_cast<std::uint32_t>(_mm256_movemask_epi8(ordered));
    }
    const std::uint64_t low = chunk[0] | chunk[1] << 32;
    words[d] = {static_cast<Word>(low & kStack), static_cast<Word>(low >> 27 & kStack),
                static_cast<Word>((low >> 54 | chunk[2] << 10) & kStack)};
  }
#else
  // Eight cells at a time: their masks' bytes side by side, and each digit's bit gathered out
  // of the eight bytes.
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
#endif
  for (int d = 0; d < 9; ++d) board.cells_of[d] = Bits{words[d][0], words[d][1], words[d][2], 0};
  // The cells with one digit are placed, each digit's together.
  const DigitCounts held = CountDigits(board.cells_of);
  const Bits single = held.once & ~held.twice;
#ifdef SUDOKU_SEARCH_PATH_WIDE
  // No other digit holds them: each digit's board alone changes.
  board.open = kAllCells & ~single;
  #pragma GCC unroll 9
  for (int d = 0; d < 9; ++d) {
    const Bits cells = board.cells_of[d] & single;
    const Reach reach = ReachOf(cells);
    if (reach.crowded) return false;
    board.cells_of[d] = (board.cells_of[d] & ~reach.touched) | cells;
  }
#else
  // PlaceAll also takes the cells from the other digits' boards, which hold none of them: on
  // the baseline this measured faster than leaving those boards alone, as on the wide path
  // (propagation's rounds 6 % faster), for reasons of the code GCC makes rather than its work.
  board.open = kAllCells;
  for (int d = 0; d < 9; ++d) {
    if (!PlaceAll(board, d, board.cells_of[d] & single)) return false;
  }
#endif
  return true;
}
}  // namespace SEARCH_PATH
}  // namespace shudu
