// The two calls the command line and the window make: the easiest next step on a candidate
// board, and a puzzle's rating on Sudoku Explainer's scale. Both are pure functions.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/candidate_board.h"
#include "logic/step.h"

namespace shudu {
namespace logic {

// The easiest step the techniques find on the board, or none on a solved board, a board with
// a contradiction or one no technique moves on. The uniqueness techniques take the puzzle to
// have one solution: a caller asks only for such boards (CountSolutions first).
std::optional<Step> NextStep(const CandidateBoard& board);
// The same among the techniques rated below bound (in tenths), for steps tried inside others.
bool FindStepBelow(const CandidateBoard& board, int bound, Step& step);

// Whether the board, read as its values and candidates, has a solution; how many, counting
// up to limit.
bool HasSolution(const CandidateBoard& board);
int CountSolutions(const CandidateBoard& board, int limit);
// The 81 digits of the board's first solution; false when it has none.
bool SolutionOf(const CandidateBoard& board, std::array<std::uint8_t, 81>& solution);

// ER, the hardest step of the whole solution, always taking the easiest step; EP, the hardest
// up to the first digit placed; ED, the first step's. In tenths.
struct Rating {
  enum class Status { kRated, kNoSolution, kSeveralSolutions, kStuck };
  Status status = Status::kRated;
  int er = 0, ep = 0, ed = 0;
};

// A puzzle's steps from its givens (an 81-character line as FromLine reads it) to the end,
// with the rating they give and the solution.
struct Explanation {
  Rating rating;
  std::vector<Step> steps;
  std::string solution;  // 81 digits when rated
};
Explanation ExplainPuzzle(const CandidateBoard& givens);
Rating RatePuzzle(const CandidateBoard& givens);

// "8.3/1.2/1.2", or "no solution" or "several solutions".
std::string RatingText(const Rating& rating);
// "2.3", a rating in tenths written as the scale writes it.
std::string TenthsText(int tenths);
// One step as a line: "1.5 Hidden Single: r3c5=7 (the only 7 in row 3)".
std::string StepLine(const Step& step);

}  // namespace logic
}  // namespace shudu
