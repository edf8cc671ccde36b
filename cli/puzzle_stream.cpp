#include "cli/puzzle_stream.h"

#include <utility>

namespace shudu {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string LongLine(const char* expected) {
  return std::string("expected ") + expected + ", got a line of more than " +
         std::to_string(LineSplitter::kKeptBytes) + " bytes";
}

}  // namespace

PuzzleStream::PuzzleStream(std::function<bool(const PuzzleCells& cells)> puzzle,
                           std::function<void(long line, const std::string& error)> error)
    : puzzle_(std::move(puzzle)), error_(std::move(error)) {}

bool PuzzleStream::Take(const InputLine& line) {
  std::string_view text = line.text;
  if (line.number == 1 && text.starts_with(kByteOrderMark)) text.remove_prefix(3);
  if (layout_ == Layout::kLines) return TakeCollectionLine(line.number, text, line.unreadable);
  const PuzzleLine read = line.unreadable ? PuzzleLine{PuzzleLine::Kind::kError, {}, {}}
                                          : ReadPuzzleLine(text);
  if (layout_ == Layout::kUndecided) {
    if (read.kind == PuzzleLine::Kind::kSkipped) return true;
    // A collection's first line with a wrong character still opens a collection at once.
    if (read.kind == PuzzleLine::Kind::kPuzzle || line.unreadable ||
        LayoutOfFirstLine(text) == PuzzleLayout::kLines) {
      layout_ = Layout::kLines;
      return TakeCollectionLine(line.number, text, line.unreadable);
    }
    layout_ = Layout::kHeld;
    held_first_ = held_next_ = line.number;
    Hold(line.number, text);
    return true;
  }
  // No grid holds a puzzle line, a line too long to keep or more than kLongestGrid, except
  // after the boxed layout's first grid, which is all that counts of it.
  const std::size_t gap = static_cast<std::size_t>(line.number - held_next_);
  if (read.kind == PuzzleLine::Kind::kPuzzle || line.unreadable ||
      held_.size() + gap + text.size() >= kLongestGrid) {
    if (HoldsBoxedGrid()) return false;
    return BecomeCollection() && TakeCollectionLine(line.number, text, line.unreadable);
  }
  Hold(line.number, text);
  return true;
}

void PuzzleStream::Hold(long number, std::string_view text) {
  // Empty lines are not handed on; they still count for the numbers in messages.
  for (; held_next_ < number; ++held_next_) held_.push_back('\n');
  held_lines_.push_back({number, held_.size(), text.size()});
  held_.append(text);
  held_.push_back('\n');
  ++held_next_;
}

bool PuzzleStream::HoldsBoxedGrid() const {
  const PuzzleText read = ReadPuzzleTextWithoutMark(held_);
  return read.error.empty() && read.layout == PuzzleLayout::kBoxed;
}

bool PuzzleStream::BecomeCollection() {
  layout_ = Layout::kLines;
  const std::string held = std::move(held_);
  const std::vector<HeldLine> lines = std::move(held_lines_);
  held_.clear();
  held_lines_.clear();
  for (const HeldLine& line : lines) {
    if (!TakeCollectionLine(line.number, std::string_view(held).substr(line.start, line.size),
                            false)) {
      return false;
    }
  }
  return true;
}

bool PuzzleStream::TakeCollectionLine(long number, std::string_view text, bool unreadable) {
  if (unreadable) {
    error_(number, LongLine("81 characters"));
    return true;
  }
  const PuzzleLine read = ReadPuzzleLine(text);
  switch (read.kind) {
    case PuzzleLine::Kind::kSkipped:
      return true;
    case PuzzleLine::Kind::kError:
      error_(number, read.error);
      return true;
    case PuzzleLine::Kind::kPuzzle:
      return puzzle_(read.cells);
  }
  return true;
}

void PuzzleStream::Finish() {
  if (layout_ != Layout::kHeld) return;
  const PuzzleText read = ReadPuzzleTextWithoutMark(held_);
  if (!read.error.empty()) {
    // The reader counts from the grid's first line; the message names the file's line.
    std::string what = read.error;
    const std::string own = "line " + std::to_string(read.error_line) + ": ";
    if (what.starts_with(own)) what.erase(0, own.size());
    error_(held_first_ + static_cast<long>(read.error_line) - 1, what);
    return;
  }
  for (const PuzzleCells& cells : read.puzzles) {
    if (!puzzle_(cells)) return;
  }
}

}  // namespace shudu
