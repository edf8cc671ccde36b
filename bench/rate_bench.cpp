// rate_bench: the rating of every puzzle of the shared sets, timed: mean and worst time per
// puzzle, one core. On se_rated.txt it also compares ER/EP/ED with the file's: the share
// equal, the share within 0.3, and (with --differences) each puzzle whose ER differs, with
// our first step rated above the file's ER. With --check every placement and removal of
// every step is checked against the puzzle's solution; with --steps each call of NextStep
// along the way is timed too (what the window waits for when asked for the next step).
//   build/bench/rate_bench [--check] [--differences] [--steps] [SET...]
//   (sets: se_rated.txt top95.txt hardest.txt 17clue.txt, default all)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "bench/puzzle_lines.h"
#include "logic/rating.h"
#include "logic/techniques.h"

namespace shudu {
namespace {

using Clock = std::chrono::steady_clock;

struct FileRating {
  int er = -1, ep = -1, ed = -1;
};

int Tenths(const std::string& text) {
  return static_cast<int>(std::lround(std::stod(text) * 10));
}

// "8.3/1.2/1.2" after the 81 cells, when the line has it.
FileRating ParseRating(const std::string& line) {
  FileRating r;
  if (line.size() < 83) return r;
  const std::string text = line.substr(82);
  const size_t a = text.find('/'), b = text.find('/', a + 1);
  if (a == std::string::npos || b == std::string::npos) return r;
  r.er = Tenths(text.substr(0, a));
  r.ep = Tenths(text.substr(a + 1, b - a - 1));
  r.ed = Tenths(text.substr(b + 1));
  return r;
}

// Steps whose placements or removals disagree with the solution.
int WrongSteps(const logic::CandidateBoard& givens, const logic::Explanation& explanation) {
  std::array<std::uint8_t, 81> solution;
  if (!logic::SolutionOf(givens, solution)) return 0;
  int wrong = 0;
  for (const logic::Step& step : explanation.steps) {
    bool bad = false;
    for (const auto& p : step.placements) bad = bad || solution[p.cell] != p.digit;
    for (const auto& r : step.removals) bad = bad || solution[r.cell] == r.digit;
    if (bad) {
      ++wrong;
      std::printf("  wrong step: %s\n", logic::StepLine(step).c_str());
    }
  }
  return wrong;
}

// Mean and worst time of one NextStep call, over every step of the puzzles.
void TimeSteps(const std::vector<std::string>& lines) {
  double total = 0, worst = 0;
  long steps = 0;
  for (const std::string& line : lines) {
    logic::CandidateBoard board;
    logic::CandidateBoard::FromLine(line, board);
    if (logic::CountSolutions(board, 2) != 1) continue;
    for (;;) {
      const auto start = Clock::now();
      const std::optional<logic::Step> step = logic::NextStep(board);
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      if (!step) break;
      total += seconds;
      worst = std::max(worst, seconds);
      ++steps;
      logic::ApplyStep(*step, board);
    }
  }
  std::printf("  next step: %ld steps, mean %.3f ms, worst %.1f ms\n", steps,
              1000 * total / std::max(steps, 1L), 1000 * worst);
}

void RunSet(const std::string& name, bool check, bool differences, bool steps) {
  const std::optional<std::vector<std::string>> read = PuzzleLinesOf(SetPath(name));
  if (!read) {
    std::printf("%s: cannot be read\n", name.c_str());
    return;
  }
  const std::vector<std::string>& lines = *read;
  double total = 0, worst = 0;
  int worst_line = 0, wrong = 0, stuck = 0;
  int compared = 0, er_equal_easy = 0, easy = 0, er_equal_hard = 0, near = 0, ep_equal = 0,
      ed_equal = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    logic::CandidateBoard givens;
    logic::CandidateBoard::FromLine(lines[i], givens);
    const auto start = Clock::now();
    const logic::Explanation explanation = logic::ExplainPuzzle(givens);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    total += seconds;
    if (seconds > worst) {
      worst = seconds;
      worst_line = static_cast<int>(i + 1);
    }
    const logic::Rating& ours = explanation.rating;
    if (ours.status != logic::Rating::Status::kRated) ++stuck;
    if (check) wrong += WrongSteps(givens, explanation);
    const FileRating file = ParseRating(lines[i]);
    if (file.er < 0) continue;
    ++compared;
    const bool is_easy = file.er <= 46;
    easy += is_easy;
    if (ours.er == file.er) ++(is_easy ? er_equal_easy : er_equal_hard);
    near += std::abs(ours.er - file.er) <= 3;
    ep_equal += ours.ep == file.ep;
    ed_equal += ours.ed == file.ed;
    if (differences && (ours.er != file.er || ours.ep != file.ep || ours.ed != file.ed)) {
      std::printf("line %zu: file %s, ours %s\n", i + 1, lines[i].substr(82).c_str(),
                  logic::RatingText(ours).c_str());
      for (const logic::Step& step : explanation.steps) {
        if (step.rating > file.er) {
          std::printf("  first above: %s\n", logic::StepLine(step).c_str());
          break;
        }
      }
    }
  }
  const double n = static_cast<double>(lines.size());
  std::printf("%s: %zu puzzles, %.3f s in all, mean %.3f ms, worst %.1f ms (line %d)", name.c_str(),
              lines.size(), total, 1000 * total / n, 1000 * worst, worst_line);
  if (stuck) std::printf(", %d not rated", stuck);
  if (check) std::printf(", %d wrong steps", wrong);
  std::printf("\n");
  if (compared) {
    const int hard = compared - easy;
    std::printf("  ER equal: %.1f %% of %d rated <= 4.6, %.1f %% of %d others; |dER| <= 0.3: %.1f %%;"
                " EP equal %.1f %%, ED equal %.1f %%\n",
                100.0 * er_equal_easy / std::max(easy, 1), easy,
                100.0 * er_equal_hard / std::max(hard, 1), hard, 100.0 * near / compared,
                100.0 * ep_equal / compared, 100.0 * ed_equal / compared);
  }
  if (steps) TimeSteps(lines);
}

}  // namespace
}  // namespace shudu

int main(int argc, char** argv) {
  using namespace shudu;
  bool check = false, differences = false, steps = false;
  std::vector<std::string> sets;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--check") == 0) check = true;
    else if (std::strcmp(argv[i], "--differences") == 0) differences = true;
    else if (std::strcmp(argv[i], "--steps") == 0) steps = true;
    else if (argv[i][0] == '-') {
      std::fprintf(stderr, "usage: rate_bench [--check] [--differences] [--steps] [SET...]\n");
      return 2;
    } else sets.push_back(argv[i]);
  }
  if (sets.empty()) sets = {"se_rated.txt", "top95.txt", "hardest.txt", "17clue.txt"};
  for (const std::string& set : sets) RunSet(set, check, differences, steps);
  return 0;
}
