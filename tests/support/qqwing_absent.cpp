// The Windows build's tests run under wine, where no qqwing is installed: the oracle's tests
// skip as they do on a Linux machine without it.
#include "tests/support/qqwing.h"

namespace shudu {

QqwingRun::QqwingRun(const std::vector<std::string>&) : installed_(false) {}

std::optional<std::vector<std::string>> QqwingRun::Solutions() { return std::nullopt; }

std::optional<std::vector<std::string>> QqwingSolutions(const std::vector<std::string>&) {
  return std::nullopt;
}

std::optional<std::vector<std::string>> QqwingCounts(const std::vector<std::string>&) {
  return std::nullopt;
}

}  // namespace shudu
