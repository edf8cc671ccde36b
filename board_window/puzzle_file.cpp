// Reading 数独.txt into the grid: lines at CR LF are rows, items at "," are columns.
#include "board_window/puzzle_file.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "board_window/board_view.h"
#include "platform/files.h"
#include "platform/text.h"

std::string PuzzleFilePath() { return ProgramDirectory() + "/数独.txt"; }

void WritePuzzleText(GridModel& grid, std::string_view bytes) {
  const std::vector<std::string> lines = SplitText(BytesToText(bytes), "\r\n");
  // Line i is grid row i and item j grid column j, both from 1. Lines and items beyond the
  // grid address cells that do not exist, so they are not looked at.
  const std::size_t rows = std::min(lines.size(), static_cast<std::size_t>(grid.Rows() - 1));
  for (std::size_t i = 0; i < rows; ++i) {
    const std::vector<std::string> items = SplitText(lines[i], ",");
    const std::size_t columns =
        std::min(items.size(), static_cast<std::size_t>(grid.Columns() - 1));
    for (std::size_t j = 0; j < columns; ++j) {
      const std::string& item = items[j];
      grid.SetCellText(static_cast<int>(i) + 1, static_cast<int>(j) + 1,
                       item == "0" ? std::string() : item);
    }
  }
}

void LoadPuzzleFile(GridModel& grid) {
  WritePuzzleText(grid, ReadWholeFile(PuzzleFilePath()));
  StyleBoard(grid);
}
