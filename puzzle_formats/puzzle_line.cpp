// The 81-character line, read and written, and the line rules every layout shares.
#include <cstdio>

#include "puzzle_formats/line_content.h"
#include "puzzle_formats/puzzle_text.h"

namespace puzzle_formats {

LineContent ContentOf(std::string_view line) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  line = line.substr(0, line.find('#'));
  std::size_t start = 0;
  while (start < line.size() && IsBlank(line[start])) ++start;
  std::size_t end = line.size();
  while (end > start && IsBlank(line[end - 1])) --end;
  return {line.substr(start, end - start), start};
}

std::string DescribeByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  char text[16];
  if (byte >= 0x21 && byte <= 0x7e) {
    std::snprintf(text, sizeof text, "'%c'", c);
  } else {
    std::snprintf(text, sizeof text, "byte 0x%02X", byte);
  }
  return text;
}

std::string UnexpectedAt(char c, std::size_t position) {
  return "unexpected " + DescribeByte(c) + " at position " + std::to_string(position);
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
  const LineContent content = ContentOf(line);
  if (content.text.empty()) return PuzzleLine{};
  if (content.text.size() != kLineLength) {
    return LineError("expected 81 characters, got " + std::to_string(content.text.size()));
  }
  PuzzleLine result;
  result.kind = PuzzleLine::Kind::kPuzzle;
  for (std::size_t i = 0; i < kLineLength; ++i) {
    const char c = content.text[i];
    if (!IsCell(c)) return LineError(UnexpectedAt(c, content.offset + i + 1));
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
