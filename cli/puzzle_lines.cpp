#include "cli/puzzle_lines.h"

#include <cstdio>
#include <optional>

namespace {

constexpr std::size_t kLineLength = 81;

// Printable characters are quoted as they are; anything else by its byte value, so that a tab
// or a stray control byte is visible in the message.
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

PuzzleLine Error(std::string text) {
  PuzzleLine result;
  result.kind = PuzzleLine::Kind::kError;
  result.error = std::move(text);
  return result;
}

}  // namespace

PuzzleLine ReadPuzzleLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty() || line.front() == '#') return PuzzleLine{};
  if (line.size() != kLineLength) {
    return Error("expected 81 characters, got " + std::to_string(line.size()));
  }
  PuzzleLine result;
  result.kind = PuzzleLine::Kind::kPuzzle;
  for (std::size_t i = 0; i < kLineLength; ++i) {
    const char c = line[i];
    if (c >= '1' && c <= '9') {
      result.cells[i] = static_cast<std::uint8_t>(c - '0');
    } else if (c == '0' || c == '.') {
      result.cells[i] = 0;
    } else {
      return Error("unexpected " + DescribeByte(c) + " at position " + std::to_string(i + 1));
    }
  }
  return result;
}

Givens PuzzleGivens(const PuzzleCells& cells) {
  Givens givens;
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      const std::uint8_t value = cells[(row - 1) * 9 + (column - 1)];
      if (value != 0) givens(column, row) = value;
    }
  }
  return givens;
}
