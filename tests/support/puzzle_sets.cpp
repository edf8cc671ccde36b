/*
 * Loads puzzle lines from the data folder and converts between 81-character lines and boards of
 * candidate lists. Text runs row by row while boards are indexed by column first, so both
 * conversions loop over rows outside and columns inside.
 */
#include "tests/support/puzzle_sets.h"

#include <fstream>
#include <stdexcept>

namespace shudu {

std::string PuzzleSetPath(std::string_view file_name) {
  return std::string(SUDOKU_DATA_DIR) + "/" + std::string(file_name);
}

std::vector<std::string> PuzzleLines(std::string_view file_name,
                                     const std::vector<int>& line_numbers) {
  const std::string path = PuzzleSetPath(file_name);
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open puzzle set " + path);
  std::vector<std::string> all;
  for (std::string line; std::getline(in, line);) {
    // Files with Windows line ends would otherwise give 82 characters and be rejected.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Rejected rather than skipped: skipping would shift the numbers the tests pick lines by.
    if (line.size() != 81) {
      throw std::runtime_error(path + " line " + std::to_string(all.size() + 1) +
                               " is not a puzzle");
    }
    all.push_back(line);
  }
  if (line_numbers.empty()) return all;
  std::vector<std::string> picked;
  // Keeps the order and repeats of the request. Number 1 is index 0; number 0 wraps to a huge
  // index, so at() throws for it too.
  for (int number : line_numbers) picked.push_back(all.at(number - 1));
  return picked;
}

CellGrid BoardFromLine(std::string_view line) {
  if (line.size() != 81) throw std::invalid_argument("a board line has 81 characters");
  CellGrid board;
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      // Row 2, column 3 reads index 9 + 2 = 11.
      const char c = line[(row - 1) * 9 + (column - 1)];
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
      // Size alone is not enough: a cell holding just 0 or 12 has one value but no digit, and '0'
      // + 12 would give '<'.
      const bool digit = list.Size() == 1 && list.At(1) >= 1 && list.At(1) <= 9;
      line += digit ? static_cast<char>('0' + list.At(1)) : '?';
    }
  }
  return line;
}

void PrintTo(const CandidateList& list, std::ostream* out) {
  *out << '[';
  const char* separator = "";
  for (std::int32_t value : list) {
    *out << separator << value;
    separator = ", ";
  }
  *out << ']';
}

// Starts each row on a new line, so the board stands apart from the text of the failure message.
void PrintTo(const CellGrid& board, std::ostream* out) {
  for (int row = 1; row <= 9; ++row) {
    *out << "\n  ";
    for (int column = 1; column <= 9; ++column) {
      PrintTo(board(column, row).candidates, out);
      *out << ' ';
    }
  }
}

}  // namespace shudu
