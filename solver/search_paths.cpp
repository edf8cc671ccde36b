// The one place that decides which search path runs.
#include "solver/search_paths.h"

#include <atomic>

namespace shudu {
namespace baseline_path {
extern const SearchPath kSearchPath;
}
#ifdef SUDOKU_WIDE_SEARCH
namespace wide_path {
extern const SearchPath kSearchPath;
}
#endif

namespace {

std::atomic<bool> g_baseline_forced{false};

}  // namespace

const SearchPath& BaselineSearchPath() { return baseline_path::kSearchPath; }

const SearchPath* WideSearchPath() {
#ifdef SUDOKU_WIDE_SEARCH
  // Asked once: the processor's answer does not change while the program runs.
  static const bool runs = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("x86-64-v3") != 0;
  }();
  return runs ? &wide_path::kSearchPath : nullptr;
#else
  return nullptr;
#endif
}

const SearchPath& ActiveSearchPath() {
  const SearchPath* wide = WideSearchPath();
  if (wide == nullptr || g_baseline_forced.load(std::memory_order_relaxed)) {
    return BaselineSearchPath();
  }
  return *wide;
}

void ForceBaselineSearchPath() { g_baseline_forced.store(true, std::memory_order_relaxed); }

}  // namespace shudu
