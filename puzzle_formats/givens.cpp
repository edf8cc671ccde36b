/*
 * Turns a board of cell texts, or of cell values in row order, into the solver's givens, swapping
 * (row, column) for the solver's (column, row), and joins a candidate list back into text.
 */
#include "puzzle_formats/givens.h"

#include "platform/text.h"

namespace shudu {
namespace {

constexpr int kBoardSize = 9;

}  // namespace

std::optional<std::int32_t> GivenOfText(std::string_view text) {
  if (text.empty()) return std::nullopt;
  return TextToInteger(text);
}

Givens GivensOf(const BoardTexts& texts) {
  Givens givens;
  for (int column = 1; column <= kBoardSize; ++column) {
    for (int row = 1; row <= kBoardSize; ++row) {
      // A cell the text did not reach is skipped; a cell with empty text is assigned nullopt.
      if (const std::optional<std::string>& text = texts(row, column)) {
        givens(column, row) = GivenOfText(*text);
      }
    }
  }
  return givens;
}

Givens GivensOf(const PuzzleCells& cells) {
  Givens givens;
  for (int row = 1; row <= kBoardSize; ++row) {
    for (int column = 1; column <= kBoardSize; ++column) {
      // Row 2, column 3 is index 1 * 9 + 2 = 11.
      const std::uint8_t value = cells[(row - 1) * kBoardSize + (column - 1)];
      if (value != 0) givens(column, row) = value;
    }
  }
  return givens;
}

std::string CandidatesCellText(const CandidateList& candidates) {
  std::string text;
  for (const std::int32_t value : candidates) {
    if (!text.empty()) text += ',';
    text += DecimalText(value);
  }
  return text;
}

}  // namespace shudu
