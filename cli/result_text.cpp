/*
 * Turns a result board into text by appending to a string the caller owns; the functions that
 * return a string only wrap the appending ones. Cells go out row by row, although the board is
 * indexed by column first and from 1.
 */
#include "cli/result_text.h"

#include "puzzle_formats/givens.h"

namespace shudu {

bool AppendSolutionDigits(const CellGrid& board, std::string& out) {
  const std::size_t start = out.size();
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      const CandidateList& list = board(column, row).candidates;
      // The size test comes first, so At(1) is read only from a one-entry list.
      if (list.Size() != 1 || list.At(1) < 1 || list.At(1) > 9) {
        // Digits of earlier cells may already be appended; cutting back lets the caller append the
        // candidates form to the same string.
        out.resize(start);
        return false;
      }
      out.push_back(static_cast<char>('0' + list.At(1)));
    }
  }
  return true;
}

void AppendCandidatesText(const CellGrid& board, std::string& out) {
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      if (row > 1 || column > 1) out.push_back(' ');
      const CandidateList& list = board(column, row).candidates;
      if (list.IsEmpty()) {
        out.push_back('-');
      } else {
        out += CandidatesCellText(list);
      }
    }
  }
}

std::optional<std::string> SolutionDigits(const CellGrid& board) {
  std::string digits;
  if (!AppendSolutionDigits(board, digits)) return std::nullopt;
  return digits;
}

std::string CandidatesText(const CellGrid& board) {
  std::string text;
  AppendCandidatesText(board, text);
  return text;
}

}  // namespace shudu
