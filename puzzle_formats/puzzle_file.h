// The window's own puzzle file (数独.txt) as a text: lines at CR LF are the board's rows, items
// at "," its columns, an item that is exactly "0" stands for an empty cell and any other item
// is that cell's text as it stands, unchecked. A zero byte ends the text.
#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace shudu {

// A text for each of the 81 board cells a puzzle text reached, and nothing for a cell it did
// not reach. Rows and columns count from 1.
class BoardTexts {
 public:
  std::optional<std::string>& operator()(int row, int column) {
    return items_[static_cast<std::size_t>((row - 1) * 9 + (column - 1))];
  }
  const std::optional<std::string>& operator()(int row, int column) const {
    return items_[static_cast<std::size_t>((row - 1) * 9 + (column - 1))];
  }

 private:
  std::array<std::optional<std::string>, 81> items_;
};

// Divides a puzzle text into lines and items as it arrives, piece by piece, keeping only what a
// board can show: the first nine items of the first nine lines. Lines and items beyond them
// address cells that do not exist, and a zero byte ends the text, so reading can stop there;
// what is kept is exactly what dividing the whole text would give for those cells. So a text of
// any size costs no more than the items it fills in, one of which may be long: a cell takes
// any text, unless the reader is told to keep only a start of each.
class PuzzleTextReader {
 public:
  static constexpr std::size_t kWholeItems = std::numeric_limits<std::size_t>::max();

  // Keeps at most kept_per_item bytes of each item: enough for a reader that looks only at the
  // number an item begins with, whose memory then stays flat on an endless item.
  explicit PuzzleTextReader(std::size_t kept_per_item = kWholeItems);

  // Takes the next bytes of the text; false once nothing that follows can matter.
  bool Take(std::string_view bytes);
  // The text has ended (it need not be called when Take returned false).
  void Finish();

  // The items kept, "0" given as the empty text. Call after Finish.
  BoardTexts Texts() &&;

 private:
  void Append(std::string_view bytes);
  void EndItem();
  void EndLine();

  std::size_t kept_per_item_;
  BoardTexts texts_;
  int lines_ = 0;              // complete lines
  int items_in_line_ = 0;      // finished items of the current line, kept or not
  std::string item_;           // the current item's kept start
  bool item_cut_ = false;      // the current item is longer than what was kept
  bool after_cr_ = false;      // the last byte was a CR not yet placed
  bool ended_ = false;
};

// Every item of a whole puzzle text, as the reader above gives it.
BoardTexts ReadPuzzleFileText(std::string_view bytes);

}  // namespace shudu
