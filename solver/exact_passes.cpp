// The rule's exact passes on masks: call after call, column-major, every call seeing the
// changes made before it, as the rule's own passes go.
//
// solved[] and held[] (per unit and digit, how many of its masks hold the digit) are kept in
// step with every change, so neither step of a call reads the eight peers.
#include "solver/mask_passes.h"
#include "solver/path_build.h"

namespace shudu {
namespace SEARCH_PATH {
namespace {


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
  BoardState Passes(CellMasks& masks, int first, bool changed_before) {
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
      return SolveCell(i, units, LastDigit(mask), true);
    }
    mask &= static_cast<Mask>(~solved_[units.column]);
    if (units.on_diagonal && IsUnitSingle(units.column, mask)) {
      return SolveCell(i, units, LastDigit(mask), true);
    }
    mask &= static_cast<Mask>(~solved_[units.box]);
    if (IsUnitSingle(units.box, mask)) return SolveCell(i, units, LastDigit(mask), false);
    if (mask == entry) return false;
    if (IsSolvedMask(mask)) return SolveCell(i, units, mask, false);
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
  bool SolveCell(int i, Units units, Mask digit, bool may_repeat) {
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

}  // namespace

BoardState ExactPasses(CellMasks& masks, int first, bool changed_before) {
  return MaskBoard(masks).Passes(masks, first, changed_before);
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
  return ExactPasses(masks, pass.first_flagged, changed);
}

}  // namespace SEARCH_PATH
}  // namespace shudu
