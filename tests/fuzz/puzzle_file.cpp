// Arbitrary bytes as a puzzle file's content, read by the window's file format and handed to
// the solver through GivensOf. The items must equal a reference division made from SplitText
// directly, cells the text does not reach staying unreached, and every cell read must hold
// either 1..9 (an empty or unreached text) or the one number of its text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"
#include "puzzle_formats/givens.h"
#include "puzzle_formats/puzzle_file.h"
#include "solver/cell.h"
#include "solver/sudoku_solver.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/one_to_nine.h"

namespace shudu {
namespace {

BoardTexts ReferenceItems(std::string_view bytes) {
  BoardTexts texts;
  const std::string_view text = bytes.substr(0, bytes.find('\0'));
  const std::vector<std::string> lines = SplitText(text, "\r\n");
  for (std::size_t i = 0; i < lines.size() && i < 9; ++i) {
    const std::vector<std::string> items = SplitText(lines[i], ",");
    for (std::size_t j = 0; j < items.size() && j < 9; ++j) {
      texts(static_cast<int>(i) + 1, static_cast<int>(j) + 1) = items[j] == "0" ? "" : items[j];
    }
  }
  return texts;
}

std::string Shown(const std::optional<std::string>& text) {
  return text ? Quoted(*text) : "nothing";
}

void CheckItems(const BoardTexts& texts, std::string_view bytes) {
  const BoardTexts expected = ReferenceItems(bytes);
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      FuzzCheck(texts(row, column) == expected(row, column), [&] {
        return "ReadPuzzleFileText(" + Quoted(bytes) + "): cell (row " + std::to_string(row) +
               ", column " + std::to_string(column) + ") holds " + Shown(texts(row, column)) +
               ", expected " + Shown(expected(row, column));
      });
    }
  }
}

void CheckBoard(const BoardTexts& texts, std::string_view bytes) {
  SudokuSolver solver;
  // Every list starts empty, a length nothing read can have, so a cell left unread shows.
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) solver.cells(x, y).candidates = CandidateList{};
  }
  solver.ReadFromGrid(GivensOf(texts));
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) {
      const std::string text = texts(y, x).value_or("");
      const CandidateList& list = solver.cells(x, y).candidates;
      const bool read_right = text.empty()
                                  ? IsOneToNine(list)
                                  : list.Size() == 1 && list.At(1) == TextToInteger(text);
      FuzzCheck(read_right, [&] {
        std::string shown;
        for (std::int32_t value : list) shown += (shown.empty() ? "" : ",") + std::to_string(value);
        return "after ReadPuzzleFileText(" + Quoted(bytes) + "), cell (column " +
               std::to_string(x) + ", row " + std::to_string(y) + ") with text " +
               Quoted(text) + " was read as [" + shown + "]";
      });
    }
  }
}

}  // namespace
}  // namespace shudu

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace shudu;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const BoardTexts texts = ReadPuzzleFileText(bytes);
  CheckItems(texts, bytes);
  CheckBoard(texts, bytes);
  return 0;
}
