/*
 * Replays a solution cell by cell into per-unit digit masks, asking Allows before each Toggle, and
 * stops at the first broken rule.
 */
#include "tests/support/rules_check.h"

namespace shudu {
namespace {

// Integer division numbers boxes 0..8: column 4, row 9 gives 3 + 2 = 5.
int BoxOf(int column, int row) { return (column - 1) / 3 * 3 + (row - 1) / 3; }

}  // namespace

bool UnitDigits::Allows(int column, int row, std::int32_t v) const {
  const int used = rows[row - 1] | columns[column - 1] | boxes[BoxOf(column, row)];
  return (used & (1 << v)) == 0;
}

// XOR would erase a digit already present, so placing needs Allows first.
void UnitDigits::Toggle(int column, int row, std::int32_t v) {
  rows[row - 1] ^= 1 << v;
  columns[column - 1] ^= 1 << v;
  boxes[BoxOf(column, row)] ^= 1 << v;
}

bool IsValidSolutionOf(const CellGrid& solution, const CellGrid& board) {
  UnitDigits seen;
  for (int column = 1; column <= 9; ++column) {
    for (int row = 1; row <= 9; ++row) {
      const CandidateList& list = solution(column, row).candidates;
      if (list.Size() != 1 || list.At(1) < 1 || list.At(1) > 9) return false;
      const std::int32_t v = list.At(1);
      if (!board(column, row).candidates.Contains(v) || !seen.Allows(column, row, v)) {
        return false;
      }
      seen.Toggle(column, row, v);
    }
  }
  // Nine cells per unit without a repeat must hold all of 1..9.
  return true;
}

}  // namespace shudu
