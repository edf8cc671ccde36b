// Texts and files handed to the window, and what a copy gives back.
#include "board_window/board_exchange.h"

#include <cstddef>

#include "board_window/notice.h"
#include "platform/files.h"

namespace shudu {
namespace {

constexpr int kBoardSize = 9;

// Even a long collection of puzzles is a few megabytes (every known 17-clue puzzle: 4 MB); a
// larger file is no puzzle file, and reading it whole could take all memory.
constexpr std::size_t kLargestPuzzleFile = 64 << 20;

// Through the platform's own output rather than the C++ streams, whose locales would make the
// Windows program half as large again.
void Refuse(Window& window, const char* notice, const std::string& reason) {
  [[maybe_unused]] const auto ignored = WriteAll(File::StandardError(), "sudoku: " + reason + "\n");
  ShowNotice(window, notice);
}

// Characters, not bytes: the texts are UTF-8, and a continuation byte starts no character.
std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// The text without one line end at its end: a copied cell often brings one along.
std::string_view WithoutFinalLineEnd(std::string_view text) {
  if (text.ends_with('\n')) text.remove_suffix(1);
  if (text.ends_with('\r')) text.remove_suffix(1);
  return text;
}

bool IsSingleLine(std::string_view text) {
  return text.find_first_of("\r\n") == std::string_view::npos;
}

}  // namespace

void ShowPuzzle(GridModel& grid, const PuzzleCells& cells) {
  for (int row = 1; row <= kBoardSize; ++row) {
    for (int column = 1; column <= kBoardSize; ++column) {
      const std::uint8_t value = cells[(row - 1) * kBoardSize + (column - 1)];
      grid.SetCellText(row, column,
                       value == 0 ? std::string() : std::string(1, static_cast<char>('0' + value)));
    }
  }
}

void PasteText(Window& window, const std::string& text, int row, int column) {
  if (text.empty()) return;
  const PuzzleText read = ReadPuzzleText(text);
  if (!read.puzzles.empty()) {
    ShowPuzzle(window.Grid(), read.puzzles.front());
    return;
  }
  const std::string_view line = WithoutFinalLineEnd(text);
  if (IsSingleLine(line) && CharacterCount(line) <= kLongestPastedCellText) {
    window.Grid().EditCellText(row, column, std::string(line));
    return;
  }
  Refuse(window, kNotAPuzzleNotice, "pasted text is not a puzzle: " + read.error);
}

void OpenPuzzleFile(Window& window, const std::string& path) {
  std::string why;
  const std::optional<std::string> bytes = ReadWholeFile(path, kLargestPuzzleFile, &why);
  if (!bytes) {
    Refuse(window, kCannotReadNotice, path + ": cannot be read: " + why);
    return;
  }
  const PuzzleText read = ReadPuzzleText(*bytes);
  if (read.puzzles.empty()) {
    Refuse(window, kNotAPuzzleNotice, path + ": not a puzzle: " + read.error);
    return;
  }
  ShowPuzzle(window.Grid(), read.puzzles.front());
}

std::string CopiedText(const GridModel& grid, int selected_cells, int row, int column) {
  if (selected_cells < 2) return grid.GetCellText(row, column);
  PuzzleCells cells{};
  for (int r = 1; r <= kBoardSize; ++r) {
    for (int c = 1; c <= kBoardSize; ++c) {
      const std::string text = grid.GetCellText(r, c);
      const bool digit = text.size() == 1 && text[0] >= '1' && text[0] <= '9';
      cells[(r - 1) * kBoardSize + (c - 1)] = digit ? static_cast<std::uint8_t>(text[0] - '0') : 0;
    }
  }
  return WritePuzzleLine(cells);
}

}  // namespace shudu
