// Arbitrary bytes as a puzzle file's content: WritePuzzleText into a grid whose cells hold
// preset texts, then ReadFromGrid through BoardFromGrid. The grid must equal a reference fill
// made from SplitText directly, the headers and unreached cells keeping their presets, and
// every cell read must hold either 1..9 (empty text) or the one number of its text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board_window/board_view.h"
#include "board_window/puzzle_file.h"
#include "platform/grid_model.h"
#include "platform/text.h"
#include "solver/cell.h"
#include "solver/sudoku_solver.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/one_to_nine.h"

namespace {

constexpr int kRows = GridModel::kDefaultRows;
constexpr int kColumns = GridModel::kColumns;

// A zero byte ends a puzzle text, so no written item can hold one: a preset with a zero byte
// shows that its cell was never written. Some board cells start empty, some with a number.
std::string Preset(int row, int column) {
  if (row > 0 && column > 0 && (row + column) % 3 == 0) return "";
  std::string preset = std::to_string(row * kColumns + column);
  preset += '\0';
  return preset;
}

using Texts = std::vector<std::string>;  // row-major, kRows x kColumns

Texts ReferenceFill(std::string_view bytes) {
  Texts texts(kRows * kColumns);
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      texts[row * kColumns + column] = Preset(row, column);
    }
  }
  const std::string_view text = bytes.substr(0, bytes.find('\0'));
  const std::vector<std::string> lines = SplitText(text, "\r\n");
  for (std::size_t i = 0; i < lines.size() && i + 1 < kRows; ++i) {
    const std::vector<std::string> items = SplitText(lines[i], ",");
    for (std::size_t j = 0; j < items.size() && j + 1 < kColumns; ++j) {
      texts[(i + 1) * kColumns + (j + 1)] = items[j] == "0" ? "" : items[j];
    }
  }
  return texts;
}

void CheckGrid(const GridModel& grid, std::string_view bytes) {
  const Texts expected = ReferenceFill(bytes);
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const std::string got = grid.GetCellText(row, column);
      const std::string& want = expected[row * kColumns + column];
      FuzzCheck(got == want, [&] {
        return "WritePuzzleText(" + Quoted(bytes) + "): cell (row " + std::to_string(row) +
               ", column " + std::to_string(column) + ") holds " + Quoted(got) + ", expected " +
               Quoted(want);
      });
    }
  }
}

void CheckBoard(const GridModel& grid, std::string_view bytes) {
  SudokuSolver solver;
  // Every list starts empty, a length nothing read can have, so a cell left unread shows.
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) solver.cells(x, y).candidates = CandidateList{};
  }
  solver.ReadFromGrid(BoardFromGrid(grid));
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) {
      const std::string text = grid.GetCellText(y, x);
      const CandidateList& list = solver.cells(x, y).candidates;
      const bool read_right = text.empty()
                                  ? IsOneToNine(list)
                                  : list.Size() == 1 && list.At(1) == TextToInteger(text);
      FuzzCheck(read_right, [&] {
        std::string shown;
        for (std::int32_t value : list) shown += (shown.empty() ? "" : ",") + std::to_string(value);
        return "after WritePuzzleText(" + Quoted(bytes) + "), cell (column " +
               std::to_string(x) + ", row " + std::to_string(y) + ") with text " +
               Quoted(text) + " was read as [" + shown + "]";
      });
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  GridModel grid;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      grid.SetCellText(row, column, Preset(row, column));
    }
  }
  WritePuzzleText(grid, bytes);
  FuzzCheck(grid.Rows() == kRows, [&] { return "WritePuzzleText changed the row count"; });
  CheckGrid(grid, bytes);
  CheckBoard(grid, bytes);
  return 0;
}
