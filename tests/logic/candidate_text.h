// Candidate boards written out for tests: 81 cells in reading order separated by spaces, a
// value as its digit, an open cell as '.' and its candidates; a '/' may end each row.
#pragma once

#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "logic/candidate_board.h"

namespace shudu {

inline logic::CandidateBoard CandidateBoardFromText(std::string_view text) {
  logic::CandidateBoard board;
  std::string spaced(text);
  for (char& c : spaced) {
    if (c == '/') c = ' ';
  }
  std::istringstream in{spaced};
  std::string token;
  std::string cells[81];
  int n = 0;
  while (in >> token) {
    if (n == 81) throw std::invalid_argument("more than 81 cells");
    cells[n++] = token;
  }
  if (n != 81) throw std::invalid_argument("fewer than 81 cells");
  // Values first, so that their peers lose them; then each open cell keeps its own list.
  for (int cell = 0; cell < 81; ++cell) {
    if (cells[cell][0] != '.') board.Place(cell, cells[cell][0] - '0');
  }
  for (int cell = 0; cell < 81; ++cell) {
    if (cells[cell][0] != '.') continue;
    for (int d = 1; d <= 9; ++d) {
      if (cells[cell].find(static_cast<char>('0' + d)) == std::string::npos) board.Remove(cell, d);
    }
  }
  return board;
}

}  // namespace shudu
