// Reading 数独.txt into the grid: lines at CR LF are rows, items at "," are columns.
#include "board_window/puzzle_file.h"

#include <algorithm>

#include "board_window/board_view.h"
#include "platform/files.h"

std::string PuzzleFilePath() { return ProgramDirectory() + "/数独.txt"; }

// The separators CR LF and "," are ASCII, and no byte of a multi-byte character is, so a
// separator is found wherever its bytes stand: the division needs no look at characters and
// can go byte by byte across the pieces of a read. As when the whole text is divided, an empty
// piece after the last separator of the text (or of a line) is no piece.
PuzzleTextReader::PuzzleTextReader(int rows, int columns)
    : rows_(static_cast<std::size_t>(std::max(rows, 0))),
      columns_(static_cast<std::size_t>(std::max(columns, 0))) {
  if (rows_ == 0) ended_ = true;
}

void PuzzleTextReader::EndItem() {
  if (items_in_line_ < columns_) items_.push_back(std::move(item_));
  item_.clear();
  ++items_in_line_;
}

void PuzzleTextReader::EndLine() {
  if (!item_.empty()) EndItem();
  lines_.push_back(std::move(items_));
  items_.clear();
  items_in_line_ = 0;
  if (lines_.size() == rows_) ended_ = true;
}

bool PuzzleTextReader::Take(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size() && !ended_; ++i) {
    const char c = bytes[i];
    if (after_cr_) {
      after_cr_ = false;
      if (c == '\n') {
        EndLine();
        continue;
      }
      if (items_in_line_ < columns_) item_.push_back('\r');
    }
    if (items_in_line_ >= columns_ && c != '\r' && c != '\0') {
      // Past the last kept item only the line's end matters.
      while (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\0') ++i;
      --i;
      continue;
    }
    if (c == '\0') {
      Finish();
    } else if (c == '\r') {
      after_cr_ = true;
    } else if (c == ',') {
      EndItem();
    } else if (items_in_line_ < columns_) {
      // The run up to the next separator goes in at once.
      const std::size_t end = bytes.find_first_of(std::string_view("\r,\0", 3), i);
      const std::size_t stop = end == std::string_view::npos ? bytes.size() : end;
      item_.append(bytes.substr(i, stop - i));
      i = stop - 1;
    }
  }
  return !ended_;
}

void PuzzleTextReader::Finish() {
  if (ended_) return;
  if (after_cr_ && items_in_line_ < columns_) item_.push_back('\r');
  after_cr_ = false;
  // The text's last line counts only when it is not empty; an empty one holds no item anyway.
  EndLine();
  ended_ = true;
}

void PuzzleTextReader::WriteInto(GridModel& grid) {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    for (std::size_t j = 0; j < lines_[i].size(); ++j) {
      std::string& item = lines_[i][j];
      grid.SetCellText(static_cast<int>(i) + 1, static_cast<int>(j) + 1,
                       item == "0" ? std::string() : std::move(item));
    }
  }
}

void WritePuzzleText(GridModel& grid, std::string_view bytes) {
  PuzzleTextReader reader(grid.Rows() - 1, grid.Columns() - 1);
  reader.Take(bytes);
  reader.Finish();
  reader.WriteInto(grid);
}

void LoadPuzzleFile(GridModel& grid) {
  // Nothing is written before the read has succeeded: a read that fails part-way changes
  // nothing, like a file that cannot be opened.
  PuzzleTextReader reader(grid.Rows() - 1, grid.Columns() - 1);
  const FileRead read = ReadWholeFile(PuzzleFilePath(), FileKinds::kRegular,
                                      [&](std::string_view bytes) {
                                        return reader.Take(bytes) ? Wanted::kMore : Wanted::kEnough;
                                      });
  if (read.read) {
    reader.Finish();
    reader.WriteInto(grid);
  }
  StyleBoard(grid);
}
