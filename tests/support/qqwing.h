// qqwing, an independent solver, as the tests' oracle: its solution of each puzzle line, and its
// count of their solutions.
#pragma once

#include <future>
#include <optional>
#include <string>
#include <vector>

namespace shudu {

// qqwing started at once on the puzzles, in several processes over slices of the list, so that
// it runs while the caller solves the same puzzles: one process alone is slower than our solver.
class QqwingRun {
 public:
  explicit QqwingRun(const std::vector<std::string>& puzzles);

  // Waits for qqwing and gives its 81-character output lines in the order of the puzzles;
  // nothing when qqwing is not on PATH. A puzzle it cannot solve has no line, so the count
  // shows it. Call it once.
  std::optional<std::vector<std::string>> Solutions();

 private:
  bool installed_;
  std::vector<std::future<std::vector<std::string>>> slices_;
};

// The same, for a caller with nothing to do meanwhile.
std::optional<std::vector<std::string>> QqwingSolutions(const std::vector<std::string>& puzzles);

// qqwing's count of each puzzle's solutions, capped at 2: "0", "1" or "2+", in the order of the
// puzzles; nothing when qqwing is not on PATH.
std::optional<std::vector<std::string>> QqwingCounts(const std::vector<std::string>& puzzles);

}  // namespace shudu
