// Reading 数独.txt into the grid: lines at CR LF are rows, items at "," are columns.
#include "board_window/puzzle_file.h"

#include <optional>
#include <utility>

#include "board_window/board_view.h"
#include "platform/files.h"
#include "puzzle_formats/puzzle_file.h"

namespace shudu {

std::string PuzzleFilePath() { return ProgramDirectory() + "/数独.txt"; }

namespace {

// The items a text reached go into their cells; the others keep their texts.
void WriteInto(GridModel& grid, BoardTexts texts) {
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      if (std::optional<std::string>& text = texts(row, column)) {
        grid.SetCellText(row, column, std::move(*text));
      }
    }
  }
}

}  // namespace

void WritePuzzleText(GridModel& grid, std::string_view bytes) {
  WriteInto(grid, ReadPuzzleFileText(bytes));
}

void LoadPuzzleFile(GridModel& grid) {
  // Nothing is written before the read has succeeded: a read that fails part-way changes
  // nothing, like a file that cannot be opened.
  PuzzleTextReader reader;
  const FileRead read = ReadWholeFile(PuzzleFilePath(), FileKinds::kRegular,
                                      [&](std::string_view bytes) {
                                        return reader.Take(bytes) ? Wanted::kMore : Wanted::kEnough;
                                      });
  if (read.read) {
    reader.Finish();
    WriteInto(grid, std::move(reader).Texts());
  }
  StyleBoard(grid);
}

}  // namespace shudu
