// The list an empty cell is read as, checked element by element rather than through the
// list's own comparison, which is itself under test.
#pragma once

#include <cstdint>

#include "solver/cell.h"

namespace shudu {

inline bool IsOneToNine(const CandidateList& list) {
  if (list.Size() != 9) return false;
  std::int32_t next = 1;
  for (std::int32_t value : list) {
    if (value != next++) return false;
  }
  return true;
}

}  // namespace shudu
