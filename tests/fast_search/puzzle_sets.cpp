// Reading the puzzle sets and turning lines into boards and back.
#include "tests/fast_search/puzzle_sets.h"

#include <fstream>

#include "platform/fatal.h"

std::string PuzzleSetPath(std::string_view file_name) {
  return std::string(PUZZLE_SETS_DIR) + "/" + std::string(file_name);
}

std::vector<std::string> ReadPuzzleLines(const std::string& path) {
  std::ifstream file(path);
  // Only a failed open stops here; a readable file without 81-character lines gives an empty
  // vector.
  if (!file) FatalError("cannot read puzzle set " + path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() == 81) lines.push_back(line);
  }
  return lines;
}

CellGrid BoardFromLine(std::string_view line) {
  CellGrid board;
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      // Row 2, column 1 reads index 9; at() throws if the line is too short.
      const char c = line.at((row - 1) * 9 + (column - 1));
      board(column, row).candidates =
          c >= '1' && c <= '9' ? CandidateList{c - '0'} : CandidateList::AllDigits();
    }
  }
  return board;
}

std::string LineFromBoard(const CellGrid& board) {
  std::string line;
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      const CandidateList& list = board(column, row).candidates;
      // One candidate is not enough: a lone 12 would print as '<', so values outside 1..9 also
      // give '?'.
      const bool digit = list.Size() == 1 && list.At(1) >= 1 && list.At(1) <= 9;
      line += digit ? static_cast<char>('0' + list.At(1)) : '?';
    }
  }
  return line;
}
