// The 81-character line, read and written, and the line rules every layout shares.
#include <cstdio>

#include "platform/text.h"
#include "puzzle_formats/line_content.h"
#include "puzzle_formats/puzzle_text.h"

namespace shudu {
namespace puzzle_formats {

LineContent ContentOf(std::string_view line) {
  // The CR goes before the blanks are trimmed: IsBlank does not accept it, so it would shield the
  // spaces in front of it.
  if (line.ends_with('\r')) line.remove_suffix(1);
  line = line.substr(0, line.find('#'));
  std::size_t start = 0;
  while (start < line.size() && IsBlank(line[start])) ++start;
  // On a line of blanks start has reached line.size(), so end stops there at once and the text is
  // empty.
  std::size_t end = line.size();
  while (end > start && IsBlank(line[end - 1])) --end;
  return {line.substr(start, end - start), start};
}

std::string_view CellsBeforeText(std::string_view content) {
  constexpr std::size_t kCells = 81;
  // The size test comes first and keeps content[81] in range. A blank among the first 81 bytes
  // means they are no unbroken run of cells, so the content stays whole.
  if (content.size() > kCells && IsBlank(content[kCells]) &&
      content.substr(0, kCells).find(' ') == std::string_view::npos &&
      content.substr(0, kCells).find('\t') == std::string_view::npos) {
    return content.substr(0, kCells);
  }
  return content;
}

std::size_t PositionOf(const LineContent& content, std::size_t at) {
  // Two leading blanks and at = 3 in ASCII text give 2 + 3 + 1 = 6. The offset is in bytes, which
  // equal characters here because only blanks were cut in front.
  return content.offset + CharacterCount(content.text.substr(0, at)) + 1;
}

std::string UnexpectedAt(const LineContent& content, std::size_t at) {
  const std::string_view text = content.text;
  const auto byte = static_cast<unsigned char>(text[at]);
  const std::size_t length = CharacterLength(text, at);
  std::string shown;
  if (length > 1 || (byte >= 0x21 && byte <= 0x7e)) {
    shown = "'" + std::string(text.substr(at, length)) + "'";
  } else {
    char value[16];
    std::snprintf(value, sizeof value, "byte 0x%02X", byte);
    shown = value;
  }
  return "unexpected " + shown + " at position " + std::to_string(PositionOf(content, at));
}

}  // namespace puzzle_formats

namespace {

constexpr std::size_t kLineLength = 81;

PuzzleLine LineError(std::string text) {
  PuzzleLine result;
  result.kind = PuzzleLine::Kind::kError;
  result.error = std::move(text);
  return result;
}

}  // namespace

PuzzleLine ReadPuzzleLine(std::string_view line) {
  using namespace puzzle_formats;
  LineContent content = ContentOf(line);
  content.text = CellsBeforeText(content.text);
  if (content.text.empty()) return PuzzleLine{};
  // 81 characters in more than 81 bytes also pass: the loop below meets the first multi-byte
  // character within its 81 steps and names it, which tells the user more than a length would.
  if (content.text.size() != kLineLength) {
    const std::size_t characters = CharacterCount(content.text);
    if (characters != kLineLength) {
      return LineError("expected 81 characters, got " + std::to_string(characters));
    }
  }
  PuzzleLine result;
  result.kind = PuzzleLine::Kind::kPuzzle;
  for (std::size_t i = 0; i < kLineLength; ++i) {
    const char c = content.text[i];
    if (!IsCell(c)) return LineError(UnexpectedAt(content, i));
    result.cells[i] = CellValue(c);
  }
  return result;
}

std::string WritePuzzleLine(const PuzzleCells& cells) {
  std::string line(kLineLength, '.');
  for (std::size_t i = 0; i < kLineLength; ++i) {
    if (cells[i] >= 1 && cells[i] <= 9) line[i] = static_cast<char>('0' + cells[i]);
  }
  return line;
}

}  // namespace shudu
