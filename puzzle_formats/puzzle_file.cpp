// Reading the window's puzzle file format as it arrives.
#include "puzzle_formats/puzzle_file.h"

#include <algorithm>
#include <utility>

namespace shudu {
namespace {

constexpr int kBoardSize = 9;

}  // namespace

// The separators CR LF and "," are ASCII, and no byte of a multi-byte character is, so a
// separator is found wherever its bytes stand: the division needs no look at characters and
// can go byte by byte across the pieces of a read. As when the whole text is divided, an empty
// piece after the last separator of the text (or of a line) is no piece.
PuzzleTextReader::PuzzleTextReader(std::size_t kept_per_item) : kept_per_item_(kept_per_item) {}

void PuzzleTextReader::Append(std::string_view bytes) {
  const std::size_t room = kept_per_item_ - std::min(kept_per_item_, item_.size());
  if (bytes.size() > room) item_cut_ = true;
  item_.append(bytes.substr(0, room));
}

void PuzzleTextReader::EndItem() {
  if (items_in_line_ < kBoardSize) {
    // A cut item is longer than "0" whatever its start.
    const bool empty_cell = item_ == "0" && !item_cut_;
    texts_(lines_ + 1, items_in_line_ + 1) = empty_cell ? std::string() : std::move(item_);
  }
  item_.clear();
  item_cut_ = false;
  ++items_in_line_;
}

void PuzzleTextReader::EndLine() {
  if (!item_.empty()) EndItem();
  ++lines_;
  items_in_line_ = 0;
  if (lines_ == kBoardSize) ended_ = true;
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
      if (items_in_line_ < kBoardSize) Append("\r");
    }
    if (items_in_line_ >= kBoardSize && c != '\r' && c != '\0') {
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
    } else if (items_in_line_ < kBoardSize) {
      // The run up to the next separator goes in at once.
      const std::size_t end = bytes.find_first_of(std::string_view("\r,\0", 3), i);
      const std::size_t stop = end == std::string_view::npos ? bytes.size() : end;
      Append(bytes.substr(i, stop - i));
      i = stop - 1;
    }
  }
  return !ended_;
}

void PuzzleTextReader::Finish() {
  if (ended_) return;
  if (after_cr_ && items_in_line_ < kBoardSize) Append("\r");
  after_cr_ = false;
  // The text's last line counts only when it is not empty; an empty one holds no item anyway.
  EndLine();
  ended_ = true;
}

BoardTexts PuzzleTextReader::Texts() && { return std::move(texts_); }

BoardTexts ReadPuzzleFileText(std::string_view bytes) {
  PuzzleTextReader reader;
  reader.Take(bytes);
  reader.Finish();
  return std::move(reader).Texts();
}

}  // namespace shudu
