// The search paths as the parameter of a test suite: each test runs once per path, called
// directly, and the wide path's rows report skipped on a processor without its instructions.
//
//   class MySuite : public OnEachSearchPath {};
//   TEST_P(MySuite, Something) { ... path() ... }
//   INSTANTIATE_SEARCH_PATHS(MySuite);
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "solver/search_paths.h"

namespace shudu {

enum class PathChoice { kBaseline, kWide };

class OnEachSearchPath : public testing::TestWithParam<PathChoice> {
 protected:
  void SetUp() override {
    if (GetParam() == PathChoice::kWide && WideSearchPath() == nullptr) {
      GTEST_SKIP() << "the x86-64-v3 path: this processor lacks its instructions, or the "
                      "program was built without it";
    }
  }
  const SearchPath& path() const {
    return GetParam() == PathChoice::kWide ? *WideSearchPath() : BaselineSearchPath();
  }
};

inline void PrintTo(PathChoice choice, std::ostream* out) {
  *out << (choice == PathChoice::kWide ? "x86-64-v3" : "x86-64");
}

inline std::string SearchPathName(const testing::TestParamInfo<PathChoice>& info) {
  return info.param == PathChoice::kWide ? "X86_64_v3" : "Baseline";
}

#define INSTANTIATE_SEARCH_PATHS(suite)                                                     \
  INSTANTIATE_TEST_SUITE_P(Paths, suite,                                                    \
                           testing::Values(PathChoice::kBaseline, PathChoice::kWide), \
                           SearchPathName)

}  // namespace shudu
