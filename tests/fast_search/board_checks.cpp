// Plain, slow and obvious on purpose: these are what the fast search is measured against.
#include "tests/fast_search/board_checks.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "tests/support/rules_check.h"

namespace shudu {
namespace {

bool IsDigit(std::int32_t v) { return v >= 1 && v <= 9; }

struct Backtracking {
  std::array<int, 81> allowed{};  // per cell, column-major: bit v for each digit v of its list
  std::array<int, 81> value{};    // 0 while open
  UnitDigits used;
  long steps_left;

  // Fills the open cells from position `at` of the column-major order on.
  bool Fill(int at) {
    if (at == 81) return true;
    if (value[at] != 0) return Fill(at + 1);  // placed before the search began
    const int column = at / 9 + 1, row = at % 9 + 1;
    for (std::int32_t v = 1; v <= 9; ++v) {
      if ((allowed[at] & (1 << v)) == 0 || !used.Allows(column, row, v)) continue;
      if (--steps_left < 0) return false;
      used.Toggle(column, row, v);
      value[at] = v;
      if (Fill(at + 1)) return true;
      value[at] = 0;
      used.Toggle(column, row, v);
    }
    return false;
  }

  // Adds the completions of the open cells from position `at` on to count, up to limit.
  void Count(int at, int limit, int& count) {
    if (at == 81) {
      ++count;
      return;
    }
    if (value[at] != 0) return Count(at + 1, limit, count);
    const int column = at / 9 + 1, row = at % 9 + 1;
    for (std::int32_t v = 1; v <= 9 && count < limit && steps_left >= 0; ++v) {
      if ((allowed[at] & (1 << v)) == 0 || !used.Allows(column, row, v)) continue;
      --steps_left;
      used.Toggle(column, row, v);
      value[at] = v;
      Count(at + 1, limit, count);
      value[at] = 0;
      used.Toggle(column, row, v);
    }
  }
};

// Loads board into search; false when a cell is empty or its givens already break the rules.
bool Prepare(const CellGrid& board, Backtracking& search) {
  for (int at = 0; at < 81; ++at) {
    const int column = at / 9 + 1, row = at % 9 + 1;
    const CandidateList& list = board(column, row).candidates;
    if (list.IsEmpty()) return false;
    for (const std::int32_t v : list) {
      if (IsDigit(v)) search.allowed[at] |= 1 << v;
    }
    // Solved cells are forced: place them all first, so that a later given is never found to
    // clash with a guess only after a long detour.
    if (list.Size() != 1) continue;
    const std::int32_t v = list.At(1);
    if (!IsDigit(v) || !search.used.Allows(column, row, v)) return false;
    search.used.Toggle(column, row, v);
    search.value[at] = v;
  }
  return true;
}

}  // namespace

std::optional<CellGrid> SmallestByBacktracking(const CellGrid& board, long max_steps,
                                               bool& gave_up) {
  Backtracking search;
  search.steps_left = max_steps;
  gave_up = false;
  if (!Prepare(board, search)) return std::nullopt;
  if (!search.Fill(0)) {
    gave_up = search.steps_left < 0;
    return std::nullopt;
  }
  CellGrid solution;
  for (int at = 0; at < 81; ++at) {
    solution(at / 9 + 1, at % 9 + 1).candidates = CandidateList{search.value[at]};
  }
  return solution;
}

std::optional<int> CountByBacktracking(const CellGrid& board, int limit, long max_steps) {
  Backtracking search;
  search.steps_left = max_steps;
  if (!Prepare(board, search)) return 0;
  int count = 0;
  search.Count(0, limit, count);
  if (search.steps_left < 0) return std::nullopt;
  return count;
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

}  // namespace shudu
