// The solver's operations: board copies and tests, the per-cell elimination rule, and the
// search that guesses on the first open cell and solves each guess on a trial solver.
#include "solver/sudoku_solver.h"

#include <array>
#include <string>

#include "platform/fatal.h"
#include "solver/fast_search.h"
#include "solver/standard_propagation.h"

namespace {

// Where the eight other cells of each unit of a cell stand, in the order the rule visits
// them: the row and the column by increasing index, the box column by column.
struct Place {
  std::uint8_t column;
  std::uint8_t row;
};
using Peers = std::array<Place, 8>;
struct UnitPeers {
  Peers row, column, box;
};

constexpr int FlatIndex(int column, int row) { return (column - 1) * 9 + (row - 1); }

constexpr std::array<UnitPeers, 81> MakePeerTable() {
  std::array<UnitPeers, 81> table{};
  for (int column = 1; column <= 9; ++column) {
    for (int row = 1; row <= 9; ++row) {
      UnitPeers& units = table[FlatIndex(column, row)];
      int n = 0;
      for (int i = 1; i <= 9; ++i) {
        if (i != column) units.row[n++] = {std::uint8_t(i), std::uint8_t(row)};
      }
      n = 0;
      for (int i = 1; i <= 9; ++i) {
        if (i != row) units.column[n++] = {std::uint8_t(column), std::uint8_t(i)};
      }
      n = 0;
      const int a = (column - 1) / 3 * 3, b = (row - 1) / 3 * 3;
      for (int l = 1; l <= 3; ++l) {
        for (int m = 1; m <= 3; ++m) {
          if (a + l != column || b + m != row) {
            units.box[n++] = {std::uint8_t(a + l), std::uint8_t(b + m)};
          }
        }
      }
    }
  }
  return table;
}

constexpr std::array<UnitPeers, 81> kPeers = MakePeerTable();

// Removal: the value of every solved peer leaves the list. True when one did.
bool RemoveSolvedValues(SudokuSolver& solver, CandidateList& list, const CellGrid& board,
                        const Peers& peers) {
  bool changed = false;
  for (const Place place : peers) {
    const CandidateList& peer = board(place.column, place.row).candidates;
    if (peer.Size() == 1 && solver.RemoveCandidate(list, peer.At(1))) changed = true;
  }
  return changed;
}

// Unit single: the list becomes [v] when v, its last element, is held by no peer. A single
// standing earlier in the list is passed over, so only the last element can decide the step
// and the earlier ones need not be asked about.
bool TakeUnitSingle(const SudokuSolver& solver, CandidateList& list, const CellGrid& board,
                    const Peers& peers) {
  if (list.IsEmpty()) return false;
  const std::int32_t last = list.At(list.Size());
  for (const Place place : peers) {
    if (solver.HasCandidate(board(place.column, place.row).candidates, last)) return false;
  }
  list = CandidateList{last};
  return true;
}

struct CellIndex {
  int column;
  int row;
};

// The branching cell: the first cell, column-major, whose list does not hold exactly one value.
CellIndex FirstOpenCell(const CellGrid& board) {
  for (int column = 1; column <= 9; ++column) {
    for (int row = 1; row <= 9; ++row) {
      if (board(column, row).candidates.Size() != 1) return {column, row};
    }
  }
  FatalError("search: no open cell to branch on");
}

// Passes of all 81 cells, column-major, until a whole pass changes nothing.
void Propagate(SudokuSolver& solver) {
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

// On a standard board that has no valid solution every trial fails, and the last trial the
// step-by-step search sets up lies on its rightmost path: at each level the branching cell
// takes its last candidate. Following only that path leaves the result board as the search
// would, with one propagation per level instead of a whole tree.
void LeaveLastTrialStart(const CellGrid& propagated, CellGrid& result) {
  SudokuSolver trial;
  trial.AssignCells(propagated);
  for (;;) {
    const CellIndex branch = FirstOpenCell(trial.cells);
    result = trial.cells;
    CandidateList& choices = result(branch.column, branch.row).candidates;
    choices = CandidateList{choices.At(choices.Size())};
    trial.AssignCells(result);
    PropagateStandardBoard(trial.cells);
    if (IsContradictory(trial)) return;
    // A solved board without conflict here would be a valid solution that the fast search
    // missed: the two searches disagree, and no outcome can be trusted.
    if (trial.IsSolved()) FatalError("search: inconsistent search on a board without solution");
  }
}

// How a search may go: fast lets a standard board be decided by the fast search, which gives
// the same outcome as branching step by step; trials_left, when set, bounds the trials.
struct SearchMode {
  bool fast;
  std::uint64_t* trials_left;
};

enum class Outcome { kSolved, kNoSolution, kGaveUp };

Outcome Search(SudokuSolver& solver, CellGrid& result, SearchMode mode);

// Fixes the branching cell to each of its candidates in turn and solves each such board on
// the one trial solver of this level. The result board doubles as the trial's starting board.
Outcome Branch(const SudokuSolver& solver, CellGrid& result, SearchMode mode) {
  const CellIndex branch = FirstOpenCell(solver.cells);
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
  // A standard board stays standard under the rule, and there the rule's passes can be
  // computed on masks; the step-by-step reference always makes every call of every pass.
  const bool standard = mode.fast && IsStandardBoard(solver.cells);
  if (standard) {
    PropagateStandardBoard(solver.cells);
  } else {
    Propagate(solver);
  }
  if (IsContradictory(solver)) return Outcome::kNoSolution;
  if (solver.IsSolved()) {
    result = solver.cells;
    return Outcome::kSolved;
  }
  if (standard) {
    if (FindSmallestSolution(solver.cells, result)) return Outcome::kSolved;
    LeaveLastTrialStart(solver.cells, result);
    return Outcome::kNoSolution;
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
  return (column - 1) * 9 + (row - 1);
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
  const UnitPeers& units = kPeers[FlatIndex(column, row)];
  const bool on_diagonal = column == row;
  bool changed = false;

  if (RemoveSolvedValues(*this, list, cells, units.row)) changed = true;
  if (on_diagonal && TakeUnitSingle(*this, list, cells, units.row)) return true;

  if (RemoveSolvedValues(*this, list, cells, units.column)) changed = true;
  if (on_diagonal && TakeUnitSingle(*this, list, cells, units.column)) return true;

  if (RemoveSolvedValues(*this, list, cells, units.box)) changed = true;
  if (TakeUnitSingle(*this, list, cells, units.box)) return true;
  return changed;
}

bool SudokuSolver::RemoveCandidate(CandidateList& list, std::int32_t value) {
  return list.RemoveFirst(value);
}

bool SudokuSolver::HasCandidate(const CandidateList& list, std::int32_t value) const {
  return list.Contains(value);
}

bool SudokuSolver::Solve(CellGrid& result) {
  return Search(*this, result, {true, nullptr}) == Outcome::kNoSolution;
}

bool SudokuSolver::SolveStepByStep(CellGrid& result) {
  return Search(*this, result, {false, nullptr}) == Outcome::kNoSolution;
}

std::optional<bool> SudokuSolver::SolveStepByStepWithin(CellGrid& result,
                                                        std::uint64_t max_trials) {
  const Outcome outcome = Search(*this, result, {false, &max_trials});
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
      const int box = (column - 1) / 3 * 3 + (row - 1) / 3;
      if ((row_seen[row - 1] | column_seen[column - 1] | box_seen[box]) & bit) return true;
      row_seen[row - 1] |= bit;
      column_seen[column - 1] |= bit;
      box_seen[box] |= bit;
    }
  }
  return false;
}
