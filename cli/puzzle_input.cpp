#include "cli/puzzle_input.h"

#include <string_view>
#include <utility>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A collection's line may go on after its 81 cells with white space and any text (a rating,
// a name, as rated lists print them): the cells alone are the puzzle.
std::string_view CellsBeforeText(std::string_view text) {
  constexpr std::size_t kCells = 81;
  if (text.size() > kCells && (text[kCells] == ' ' || text[kCells] == '\t') &&
      text.substr(0, kCells).find_first_of(" \t#") == std::string_view::npos) {
    return text.substr(0, kCells);
  }
  return text;
}

}  // namespace

PuzzleInput::PuzzleInput(std::function<bool(const PuzzleCells& cells)> puzzle,
                         std::function<void(long line, const std::string& error)> error)
    : puzzle_(std::move(puzzle)), error_(std::move(error)) {}

bool PuzzleInput::Take(const InputLine& line) {
  std::string_view text = line.text;
  if (line.number == 1 && text.starts_with(kByteOrderMark)) text.remove_prefix(3);
  if (layout_ != Layout::kGrid) text = CellsBeforeText(text);
  switch (layout_) {
    case Layout::kLines:
      return TakeCollectionLine(line, text);
    case Layout::kGrid:
      return Gather(line, text);
    case Layout::kUndecided:
      break;
  }
  const PuzzleLine read = line.unreadable ? PuzzleLine{PuzzleLine::Kind::kError, {}, {}}
                                          : ReadPuzzleLine(text);
  if (read.kind == PuzzleLine::Kind::kSkipped) return true;
  // A line too long to keep is no grid row either; a collection's line with a wrong character
  // still opens a collection, so that its other puzzles are read.
  if (read.kind == PuzzleLine::Kind::kPuzzle || line.unreadable ||
      LayoutOfFirstLine(text) == PuzzleLayout::kLines) {
    layout_ = Layout::kLines;
    return TakeCollectionLine(line, text);
  }
  layout_ = Layout::kGrid;
  grid_first_ = grid_next_ = line.number;
  return Gather(line, text);
}

bool PuzzleInput::TakeCollectionLine(const InputLine& line, std::string_view text) {
  if (line.unreadable) {
    error_(line.number, "expected 81 characters, got a line of more than " +
                            std::to_string(LineSplitter::kKeptBytes) + " bytes");
    return true;
  }
  const PuzzleLine read = ReadPuzzleLine(text);
  switch (read.kind) {
    case PuzzleLine::Kind::kSkipped:
      return true;
    case PuzzleLine::Kind::kError:
      error_(line.number, read.error);
      return true;
    case PuzzleLine::Kind::kPuzzle:
      return puzzle_(read.cells);
  }
  return true;
}

bool PuzzleInput::Gather(const InputLine& line, std::string_view text) {
  if (line.unreadable || grid_.size() + text.size() >= kLongestGrid) {
    cut_at_ = line.number;
    cut_line_too_long_ = line.unreadable;
    return false;
  }
  // Empty lines are not handed on; they still count for the numbers in messages.
  for (; grid_next_ < line.number; ++grid_next_) grid_.push_back('\n');
  grid_.append(text);
  grid_.push_back('\n');
  ++grid_next_;
  return true;
}

void PuzzleInput::Finish() {
  if (layout_ != Layout::kGrid) return;
  const PuzzleText read = ReadPuzzleText(grid_);
  const long gathered = grid_next_ - grid_first_;
  // Cut short, the text is refused unless its first grid is all that counts (the boxed layout)
  // or the reader found a fault inside what was gathered.
  if (cut_at_ > 0 && read.layout != PuzzleLayout::kBoxed &&
      (read.error.empty() || static_cast<long>(read.error_line) > gathered)) {
    if (cut_line_too_long_) {
      error_(cut_at_, "expected a row of the grid, got a line of more than " +
                          std::to_string(LineSplitter::kKeptBytes) + " bytes");
    } else {
      error_(grid_first_, "expected one puzzle in a grid layout, got more than " +
                              std::to_string(kLongestGrid) + " bytes");
    }
    return;
  }
  if (!read.error.empty()) {
    // The reader counts from the grid's first line; the message names the file's line.
    std::string what = read.error;
    const std::string own = "line " + std::to_string(read.error_line) + ": ";
    if (what.starts_with(own)) what.erase(0, own.size());
    error_(grid_first_ + static_cast<long>(read.error_line) - 1, what);
    return;
  }
  for (const PuzzleCells& cells : read.puzzles) {
    if (!puzzle_(cells)) return;
  }
}
