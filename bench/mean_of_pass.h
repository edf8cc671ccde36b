// How the solver benches time a call: the mean microseconds of call(i) over the puzzles in one
// pass after a warm-up pass; of kPasses such passes the lowest mean, so that on a shared
// machine a stray interruption does not become the figure. prepare(i) runs before each call,
// outside the clock.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>

namespace shudu {

inline constexpr int kPasses = 3;

template <typename Prepare, typename Call>
double MeanOfPass(std::size_t n, Prepare prepare, Call call) {
  using Clock = std::chrono::steady_clock;
  double lowest = 1e300;
  for (int pass = 0; pass <= kPasses; ++pass) {
    double total = 0;
    for (std::size_t i = 0; i < n; ++i) {
      prepare(i);
      const Clock::time_point start = Clock::now();
      call(i);
      total += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }
    if (pass > 0) lowest = std::min(lowest, total / static_cast<double>(n));  // 0: warm-up
  }
  return lowest;
}

}  // namespace shudu
