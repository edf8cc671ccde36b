#include "cli/result_text.h"

#include "puzzle_formats/givens.h"

std::optional<std::string> SolutionDigits(const CellGrid& board) {
  std::string digits;
  digits.reserve(81);
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      const CandidateList& list = board(column, row).candidates;
      if (list.Size() != 1 || list.At(1) < 1 || list.At(1) > 9) return std::nullopt;
      digits.push_back(static_cast<char>('0' + list.At(1)));
    }
  }
  return digits;
}

std::string CandidatesText(const CellGrid& board) {
  std::string text;
  text.reserve(2 * 81);
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      if (!text.empty()) text.push_back(' ');
      const CandidateList& list = board(column, row).candidates;
      text += list.IsEmpty() ? "-" : CandidatesCellText(list);
    }
  }
  return text;
}
