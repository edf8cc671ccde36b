// Plain, slow and obvious on purpose: these are what the fast search is measured against.
#include "tests/fast_search/board_checks.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace {

int BoxOf(int column, int row) { return (column - 1) / 3 * 3 + (row - 1) / 3; }

bool IsDigit(std::int32_t v) { return v >= 1 && v <= 9; }

// Which digits each row, column and box already holds, bit v for the digit v.
struct UnitDigits {
  std::array<int, 9> rows{}, columns{}, boxes{};

  bool Allows(int column, int row, std::int32_t v) const {
    const int used = rows[row - 1] | columns[column - 1] | boxes[BoxOf(column, row)];
    return (used & (1 << v)) == 0;
  }
  void Toggle(int column, int row, std::int32_t v) {
    rows[row - 1] ^= 1 << v;
    columns[column - 1] ^= 1 << v;
    boxes[BoxOf(column, row)] ^= 1 << v;
  }
};

struct Backtracking {
  const CellGrid& board;
  CellGrid solution;
  UnitDigits used;
  long steps_left;

  // Fills the open cells from position `at` of the column-major order on.
  bool Fill(int at) {
    if (at == 81) return true;
    const int column = at / 9 + 1, row = at % 9 + 1;
    const CandidateList& list = board(column, row).candidates;
    if (list.Size() == 1) return Fill(at + 1);  // placed before the search began
    std::array<std::int32_t, 9> values{};
    const int n = list.Size();
    std::copy(list.begin(), list.end(), values.begin());
    std::sort(values.begin(), values.begin() + n);
    for (int i = 0; i < n; ++i) {
      const std::int32_t v = values[i];
      if (!IsDigit(v) || !used.Allows(column, row, v)) continue;
      if (--steps_left < 0) return false;
      used.Toggle(column, row, v);
      solution(column, row).candidates = CandidateList{v};
      if (Fill(at + 1)) return true;
      used.Toggle(column, row, v);
    }
    return false;
  }
};

}  // namespace

bool IsValidSolutionOf(const CellGrid& solution, const CellGrid& board) {
  UnitDigits seen;
  for (int column = 1; column <= 9; ++column) {
    for (int row = 1; row <= 9; ++row) {
      const CandidateList& list = solution(column, row).candidates;
      if (list.Size() != 1 || !IsDigit(list.At(1))) return false;
      const std::int32_t v = list.At(1);
      if (!board(column, row).candidates.Contains(v) || !seen.Allows(column, row, v)) {
        return false;
      }
      seen.Toggle(column, row, v);
    }
  }
  return true;
}

std::optional<CellGrid> SmallestByBacktracking(const CellGrid& board, long max_steps,
                                               bool& gave_up) {
  Backtracking search{board, CellGrid(), UnitDigits(), max_steps};
  gave_up = false;
  // Solved cells are forced: place them all first, so that a later given is never found to
  // clash with a guess only after a long detour.
  for (int column = 1; column <= 9; ++column) {
    for (int row = 1; row <= 9; ++row) {
      const CandidateList& list = board(column, row).candidates;
      if (list.IsEmpty()) return std::nullopt;
      if (list.Size() != 1) continue;
      const std::int32_t v = list.At(1);
      if (!IsDigit(v) || !search.used.Allows(column, row, v)) return std::nullopt;
      search.used.Toggle(column, row, v);
      search.solution(column, row).candidates = list;
    }
  }
  if (search.Fill(0)) return search.solution;
  gave_up = search.steps_left < 0;
  return std::nullopt;
}

CellGrid KeepGivens(const CellGrid& solved, int givens, std::mt19937& rng) {
  std::array<int, 81> order;
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), rng);
  CellGrid board;
  for (int i = 0; i < 81; ++i) {
    const int column = order[i] / 9 + 1, row = order[i] % 9 + 1;
    board(column, row).candidates =
        i < givens ? solved(column, row).candidates : CandidateList::AllDigits();
  }
  return board;
}
