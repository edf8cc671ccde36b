/*
 * Solves a puzzle one technique step at a time and rates it by the steps it needed, in tenths.
 * ExplainPuzzle first makes sure there is exactly one solution, then repeats NextStep and
 * ApplyStep until the board is solved or no step is found. FindStepBelow chooses the lowest-rated
 * step on offer, while questions about solutions go to the solver through MasksOf, which changes
 * the cell order and the bit positions.
 */
#include "logic/rating.h"

#include "logic/techniques.h"
#include "solver/fast_search.h"
#include "solver/standard_board.h"

namespace shudu {
namespace logic {
namespace {

// The solver's masks (column-major, digit d as bit d) of the board's values and candidates.
CellMasks MasksOf(const CandidateBoard& board) {
  CellMasks masks{};
  for (int cell = 0; cell < 81; ++cell) {
    const Mask m = board.IsOpen(cell) ? board.Candidates(cell) : Bit(board.Value(cell));
    // The shift moves digit d from bit d - 1 to bit d: 5 is 0x10 here and 0x20 there. The solver's
    // index takes column and row counted from 1.
    masks[shudu::board::CellIndex(ColumnOf(cell) + 1, RowOf(cell) + 1)] = static_cast<std::uint16_t>(m << 1);
  }
  return masks;
}

}  // namespace

bool FindStepBelow(const CandidateBoard& board, int bound, Step& step) {
  if (board.IsSolved() || board.HasContradiction()) return false;
  bool found = false;
  const auto techniques = Techniques();
  for (int t = 0; t < static_cast<int>(techniques.size()); ++t) {
    const Technique& technique = techniques[t];
    // Stopping here relies on the table being in ascending order of rating.
    if (technique.rating >= bound) break;
    Step candidate;
    if (!technique.finder(board, bound, candidate)) continue;
    // A finder that leaves the rating at 0 gets its technique's own.
    if (candidate.rating == 0) candidate.rating = technique.rating;
    if (candidate.rating >= bound) continue;
    candidate.technique = t;
    step = std::move(candidate);
    // A found step lowers the bar for the rest: after one of 71, a technique starting at 70 may
    // still win with 70, and one starting at 75 ends the loop. On a tie the earlier technique
    // stays.
    bound = step.rating;
    found = true;
  }
  return found;
}

std::optional<Step> NextStep(const CandidateBoard& board) {
  Step step;
  if (!FindStepBelow(board, 1000, step)) return std::nullopt;
  return step;
}

int CountSolutions(const CandidateBoard& board, int limit) {
  CellGrid grid;
  WriteMasks(MasksOf(board), grid);
  // Qualified to reach the solver's function, not this one of the same name.
  return shudu::CountSolutions(grid, limit);
}

bool HasSolution(const CandidateBoard& board) { return CountSolutions(board, 1) > 0; }

// When there is no solution it returns false and leaves the array untouched.
bool SolutionOf(const CandidateBoard& board, std::array<std::uint8_t, 81>& solution) {
  CellDigits digits;
  if (!SmallestSolution(MasksOf(board), digits)) return false;
  for (int cell = 0; cell < 81; ++cell) {
    solution[cell] = digits[shudu::board::CellIndex(ColumnOf(cell) + 1, RowOf(cell) + 1)];
  }
  return true;
}

Explanation ExplainPuzzle(const CandidateBoard& givens) {
  Explanation result;
  Rating& rating = result.rating;
  // Givens that clash have no solution, whatever the search would make of their masks.
  for (int cell = 0; cell < 81; ++cell) {
    for (int peer : Geo().peers[cell]) {
      // The first test keeps two open cells, both 0, from counting as a clash.
      if (givens.Value(cell) && givens.Value(cell) == givens.Value(peer)) {
        rating.status = Rating::Status::kNoSolution;
        return result;
      }
    }
  }
  // A limit of 2 is enough to tell one solution from several.
  const int solutions = CountSolutions(givens, 2);
  if (solutions != 1) {
    rating.status = solutions == 0 ? Rating::Status::kNoSolution : Rating::Status::kSeveralSolutions;
    return result;
  }
  CandidateBoard board = givens;
  bool placed = false;
  while (!board.IsSolved()) {
    std::optional<Step> step = NextStep(board);
    if (!step) {
      rating.status = Rating::Status::kStuck;
      return result;
    }
    if (result.steps.empty()) rating.ed = step->rating;
    rating.er = std::max(rating.er, step->rating);
    // Tested before placed is updated, so the first placing step still counts. Steps of 26 (a
    // removal), 23 (a placement) and 70 give ed 26, ep 26 and er 70, shown as 7.0/2.6/2.6.
    if (!placed) rating.ep = std::max(rating.ep, step->rating);
    placed = placed || !step->placements.empty();
    ApplyStep(*step, board);
    result.steps.push_back(std::move(*step));
  }
  result.solution = board.ValuesLine();
  return result;
}

Rating RatePuzzle(const CandidateBoard& givens) { return ExplainPuzzle(givens).rating; }

std::string TenthsText(int tenths) {
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string RatingText(const Rating& rating) {
  switch (rating.status) {
    case Rating::Status::kNoSolution: return "no solution";
    case Rating::Status::kSeveralSolutions: return "several solutions";
    case Rating::Status::kStuck: return "stuck";
    case Rating::Status::kRated: break;
  }
  return TenthsText(rating.er) + "/" + TenthsText(rating.ep) + "/" + TenthsText(rating.ed);
}

std::string StepLine(const Step& step) {
  // The technique is an index into the table, set by FindStepBelow; a negative one has no name to
  // show.
  const char* name = step.technique >= 0 ? Techniques()[step.technique].name : "?";
  return TenthsText(step.rating) + " " + name + ": " + EffectsText(step) + " (" + step.proof + ")";
}

}  // namespace logic
}  // namespace shudu
