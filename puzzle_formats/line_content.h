// What the readers of puzzle_text share: the cell characters, the part of a line that counts,
// and how a stray byte is named in a message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace shudu {
namespace puzzle_formats {

inline bool IsGiven(char c) { return c >= '1' && c <= '9'; }

inline bool IsEmptyCell(char c) {
  return c == '0' || c == '.' || c == '-' || c == '*' || c == '_';
}

inline bool IsCell(char c) { return IsGiven(c) || IsEmptyCell(c); }

// 1..9 for a given, 0 for an empty cell; only for characters IsCell accepts.
inline std::uint8_t CellValue(char c) {
  return IsGiven(c) ? static_cast<std::uint8_t>(c - '0') : 0;
}

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The part of a line that holds cells: without a final CR, without a '#' comment, without
// blanks around it. offset is where it starts in the line, so positions in messages count
// from the line's first byte.
struct LineContent {
  std::string_view text;
  std::size_t offset = 0;
};

LineContent ContentOf(std::string_view line);

// A collection's line may go on after its 81 cells with blanks and any text (a rating, a name,
// as rated lists print them): the content's 81 cells alone, or the content itself.
std::string_view CellsBeforeText(std::string_view content);

// Where content.text[at] stands in its line, in characters counted from 1, as a person counts
// them (a full-width digit is one character, however many bytes it takes).
std::size_t PositionOf(const LineContent& content, std::size_t at);

// "unexpected 'x' at position 41" for the character at content.text[at]: a printable one in
// quotes, anything else by its byte value, so that a tab or a stray control byte is visible in
// a message.
std::string UnexpectedAt(const LineContent& content, std::size_t at);

}  // namespace puzzle_formats
}  // namespace shudu
