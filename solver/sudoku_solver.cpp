// The solver's operations: board copies and tests, the per-cell elimination rule, and the
// search that guesses on the first open cell and solves each guess on a trial solver.
#include "solver/sudoku_solver.h"

#include <array>
#include <bit>
#include <string>

#include "platform/fatal.h"
#include "solver/board_geometry.h"
#include "solver/fast_search.h"
#include "solver/search_paths.h"
#include "solver/standard_board.h"

namespace shudu {
namespace {

using board::kCellUnits;

// Removal: the value of every solved peer leaves the list. True when one did.
bool RemoveSolvedValues(SudokuSolver& solver, CandidateList& list, const CellGrid& board,
                        const board::Peers& peers) {
  bool changed = false;
  for (const int place : peers) {
    const CandidateList& peer = board.AtIndex(place).candidates;
    if (peer.Size() == 1 && solver.RemoveCandidate(list, peer.At(1))) changed = true;
  }
  return changed;
}

// Unit single: the list becomes [v] when v, its last element, is held by no peer. A single
// standing earlier in the list is passed over, so only the last element can decide the step
// and the earlier ones need not be asked about.
bool TakeUnitSingle(const SudokuSolver& solver, CandidateList& list, const CellGrid& board,
                    const board::Peers& peers) {
  if (list.IsEmpty()) return false;
  const std::int32_t last = list.At(list.Size());
  for (const int place : peers) {
    if (solver.HasCandidate(board.AtIndex(place).candidates, last)) return false;
  }
  list = CandidateList{last};
  return true;
}

struct ColumnRow {
  int column;
  int row;
};

// The branching cell: the first cell, column-major, whose list does not hold exactly one value.
ColumnRow BranchCell(const CellGrid& board) {
  for (int column = 1; column <= 9; ++column) {
    for (int row = 1; row <= 9; ++row) {
      if (board(column, row).candidates.Size() != 1) return {column, row};
    }
  }
  FatalError("search: no open cell to branch on");
}

// Passes of all 81 cells, column-major, until a whole pass changes nothing.
void PassesUntilNoChange(SudokuSolver& solver) {
  bool changed = true;
  while (changed) {
    changed = false;
    for (int column = 1; column <= 9; ++column) {
      for (int row = 1; row <= 9; ++row) {
        if (solver.EliminateAt(column, row)) changed = true;
      }
    }
  }
}

// A propagated board that can hold no solution at all: a cell without candidates, or values
// that break the rules.
bool IsContradictory(const SudokuSolver& solver) {
  return solver.HasEmptyCell() || solver.HasConflict();
}

enum class Outcome { kSolved, kNoSolution, kGaveUp };

// On a standard board that has no valid solution every trial fails, and the last trial the
// step-by-step search sets up lies on its rightmost path: at each level the branching cell
// takes its last candidate. Following only that path leaves the result board as the search
// would, with one propagation per level instead of a whole tree. propagated is open.
void LeaveLastTrialStart(const SearchPath& path, const CellMasks& propagated, CellGrid& result) {
  CellMasks trial = propagated;
  for (;;) {
    int branch = 0;
    while (IsSolvedMask(trial[branch])) ++branch;  // an open cell exists: the board is open
    // The highest digit: the last of the ascending list.
    trial[branch] = static_cast<std::uint16_t>(1u << (std::bit_width(trial[branch]) - 1u));
    const CellMasks start = trial;
    switch (path.propagate_masks(trial)) {
      case BoardState::kContradictory:
        // Every list, whatever result held: the search would copy the whole board there.
        WriteMasks(start, result);
        return;
      case BoardState::kSolved:
        // A valid solution here is one that the fast search missed: the two searches
        // disagree, and no outcome can be trusted.
        FatalError("search: inconsistent search on a board without solution");
      case BoardState::kOpen:
        break;
    }
  }
}

// The outcome of the search on a standard board, computed on its masks: the rule's passes,
// then the fast search, or the rightmost path when there is no solution. Where the board has
// a valid solution the rule's passes leave the board that a faster order of the same steps
// leaves, and the fast search, which finds the solution, tells that there is one; elsewhere
// the rule's own order is followed.
Outcome SolveStandard(const SearchPath& path, SudokuSolver& solver, CellMasks& masks,
                      CellGrid& result) {
  const CellMasks start = masks;
  BoardState state;
  CellDigits solution;
  if (path.propagate_and_solve(masks, state, solution, kDeadEndsInOrder)) {
    WriteMasks(masks, solver.cells);
    WriteSolution(solution, result);
    return Outcome::kSolved;
  }
  if (state != BoardState::kSolved) {
    masks = start;
    state = path.propagate_masks(masks);
  }
  WriteMasks(masks, solver.cells);
  switch (state) {
    case BoardState::kContradictory:
      return Outcome::kNoSolution;
    case BoardState::kSolved:
      result = solver.cells;
      return Outcome::kSolved;
    case BoardState::kOpen:
      break;
  }
  if (path.smallest_solution(masks, solution, kDeadEndsInOrder)) {
    WriteSolution(solution, result);
    return Outcome::kSolved;
  }
  LeaveLastTrialStart(path, masks, result);
  return Outcome::kNoSolution;
}

// How a search may go: with a path, a standard board is decided on that search path, which
// gives the same outcome as branching step by step; trials_left, when set, bounds the trials.
struct SearchMode {
  const SearchPath* path;
  std::uint64_t* trials_left;
};

Outcome Search(SudokuSolver& solver, CellGrid& result, SearchMode mode);

// Fixes the branching cell to each of its candidates in turn and solves each such board on
// the one trial solver of this level. The result board doubles as the trial's starting board.
Outcome Branch(const SudokuSolver& solver, CellGrid& result, SearchMode mode) {
  const ColumnRow branch = BranchCell(solver.cells);
  // Trials never change this level's board, so the list can be read in place throughout.
  const CandidateList& choices = solver.cells(branch.column, branch.row).candidates;
  SudokuSolver trial;
  for (std::int32_t value : choices) {
    if (mode.trials_left != nullptr && (*mode.trials_left)-- == 0) return Outcome::kGaveUp;
    result = solver.cells;
    result(branch.column, branch.row).candidates = CandidateList{value};
    trial.AssignCells(result);
    const Outcome outcome = Search(trial, result, mode);
    if (outcome != Outcome::kNoSolution) return outcome;
  }
  return Outcome::kNoSolution;
}

// One level of the search.
Outcome Search(SudokuSolver& solver, CellGrid& result, SearchMode mode) {
  // A standard board stays standard under the rule, and there the whole outcome can be
  // computed on masks; the step-by-step reference always makes every call of every pass.
  if (mode.path != nullptr) {
    CellMasks masks;
    if (ReadStandardMasks(solver.cells, masks)) return SolveStandard(*mode.path, solver, masks, result);
  }
  PassesUntilNoChange(solver);
  if (IsContradictory(solver)) return Outcome::kNoSolution;
  if (solver.IsSolved()) {
    result = solver.cells;
    return Outcome::kSolved;
  }
  return Branch(solver, result, mode);
}

}  // namespace

std::unique_ptr<SudokuSolver> SudokuSolver::Copy() const {
  return std::make_unique<SudokuSolver>(*this);
}

void SudokuSolver::AssignCells(const CellGrid& source) { cells = source; }

int Givens::Index(int column, int row) {
  if (column < 1 || column > 9 || row < 1 || row > 9) {
    FatalError("givens: cell (" + std::to_string(column) + ", " + std::to_string(row) +
               ") outside 1..9");
  }
  return board::CellIndex(column, row);
}

void SudokuSolver::ReadFromGrid(const Givens& givens) {
  CellGrid board;
  for (int column = 1; column <= 9; ++column) {
    for (int row = 1; row <= 9; ++row) {
      const std::optional<std::int32_t>& value = givens(column, row);
      board(column, row).candidates = value ? CandidateList{*value} : CandidateList::AllDigits();
    }
  }
  cells = board;
}

bool SudokuSolver::EliminateAt(int column, int row) {
  CandidateList& list = cells(column, row).candidates;
  if (list.Size() == 1) return false;
  const board::CellUnits& units = kCellUnits[board::CellIndex(column, row)];
  const bool on_diagonal = column == row;
  bool changed = false;

  if (RemoveSolvedValues(*this, list, cells, units.row_peers)) changed = true;
  if (on_diagonal && TakeUnitSingle(*this, list, cells, units.row_peers)) return true;

  if (RemoveSolvedValues(*this, list, cells, units.column_peers)) changed = true;
  if (on_diagonal && TakeUnitSingle(*this, list, cells, units.column_peers)) return true;

  if (RemoveSolvedValues(*this, list, cells, units.box_peers)) changed = true;
  if (TakeUnitSingle(*this, list, cells, units.box_peers)) return true;
  return changed;
}

bool SudokuSolver::RemoveCandidate(CandidateList& list, std::int32_t value) {
  return list.RemoveFirst(value);
}

bool SudokuSolver::HasCandidate(const CandidateList& list, std::int32_t value) const {
  return list.Contains(value);
}

bool SudokuSolver::Solve(CellGrid& result) { return SolveOnPath(ActiveSearchPath(), result); }

bool SudokuSolver::SolveOnPath(const SearchPath& path, CellGrid& result) {
  return Search(*this, result, {&path, nullptr}) == Outcome::kNoSolution;
}

bool SudokuSolver::SolveStepByStep(CellGrid& result) {
  return Search(*this, result, {nullptr, nullptr}) == Outcome::kNoSolution;
}

std::optional<bool> SudokuSolver::SolveStepByStepWithin(CellGrid& result,
                                                        std::uint64_t max_trials) {
  const Outcome outcome = Search(*this, result, {nullptr, &max_trials});
  if (outcome == Outcome::kGaveUp) return std::nullopt;
  return outcome == Outcome::kNoSolution;
}

bool SudokuSolver::IsSolved() const {
  for (int column = 1; column <= 9; ++column) {
    for (int row = 1; row <= 9; ++row) {
      if (cells(column, row).candidates.Size() != 1) return false;
    }
  }
  return true;
}

bool SudokuSolver::HasEmptyCell() const {
  for (int column = 1; column <= 9; ++column) {
    for (int row = 1; row <= 9; ++row) {
      if (cells(column, row).candidates.IsEmpty()) return true;
    }
  }
  return false;
}

bool SudokuSolver::HasConflict() const {
  // Bit v of a unit's mask: some solved cell of the unit already holds v.
  std::array<std::uint16_t, 9> row_seen{}, column_seen{}, box_seen{};
  for (int column = 1; column <= 9; ++column) {
    for (int row = 1; row <= 9; ++row) {
      const CandidateList& list = cells(column, row).candidates;
      if (list.Size() != 1) continue;
      const std::int32_t value = list.At(1);
      if (value < 1 || value > 9) return true;
      const auto bit = static_cast<std::uint16_t>(1u << value);
      const int box = board::BoxOf(board::CellIndex(column, row));
      if ((row_seen[row - 1] | column_seen[column - 1] | box_seen[box]) & bit) return true;
      row_seen[row - 1] |= bit;
      column_seen[column - 1] |= bit;
      box_seen[box] |= bit;
    }
  }
  return false;
}

}  // namespace shudu
