// A whole puzzle text: which layout it is in, told by its first line that holds cells, and the
// reading of that layout's rows.
#include "puzzle_formats/puzzle_text.h"

#include <optional>

#include "platform/text.h"
#include "puzzle_formats/line_content.h"

namespace shudu {
namespace {

using namespace puzzle_formats;

constexpr int kSize = 9;

// The text's lines one by one, numbered from 1; an empty piece after the last LF is no line.
class Lines {
 public:
  explicit Lines(std::string_view text) : rest_(text) {}

  bool Next(std::string_view& line) {
    // After a last line without LF, rest_ still holds that line, so done_ is what ends the walk.
    // "a\n\nb" gives three lines, the empty one counted too, which keeps the numbers true to the
    // text.
    if (done_ || rest_.empty()) return false;
    ++number_;
    const std::size_t end = rest_.find('\n');
    if (end == std::string_view::npos) {
      line = rest_;
      done_ = true;
    } else {
      line = rest_.substr(0, end);
      rest_.remove_prefix(end + 1);
    }
    return true;
  }
  // The number of the line last handed out, 0 before the first. It stays put when Next returns
  // false, so number() + 1 then names the place just after the text.
  std::size_t number() const { return number_; }

 private:
  std::string_view rest_;
  std::size_t number_ = 0;
  bool done_ = false;
};

PuzzleText Refused(std::size_t line, const std::string& what) {
  PuzzleText result;
  result.error = "line " + std::to_string(line) + ": " + what;
  result.error_line = line;
  return result;
}

// '-' and '*' are also empty cells, so a run of them can be a rule or a row; the callers decide by
// length, by other characters or by the layout already chosen.
bool IsRuleCharacter(char c) {
  return c == '-' || c == '+' || c == '*' || c == '|' || c == '=' || IsBlank(c);
}

// A line between the boxed grid's rows: "---+---+---", "|---+---+---|", "*-----------*".
bool IsRuleLine(std::string_view content) {
  for (char c : content) {
    if (!IsRuleCharacter(c)) return false;
  }
  return !content.empty();
}

// A first line that can only open a boxed grid. A run of nine or 81 '-' or '*' is a row or a
// line of empty cells instead.
bool OpensBoxedGrid(std::string_view content) {
  if (content.find('|') != std::string_view::npos) return true;
  if (!IsRuleLine(content)) return false;
  // "-----------" has 11 characters and opens a boxed grid; "---------" has 9 and is left to be a
  // row.
  return content.find('+') != std::string_view::npos ||
         (CharacterCount(content) != kSize && CharacterCount(content) != 81);
}

PuzzleLayout LayoutOf(std::string_view content) {
  // The order of the tests matters. Text after 81 cells may itself hold commas, bars or blanks, so
  // it is ruled out first. Bars are looked for before blanks, because a boxed row such as "| 1 . .
  // | 4 . ." would otherwise pass for a spaced one.
  if (CellsBeforeText(content).size() != content.size()) return PuzzleLayout::kLines;
  if (content.find(',') != std::string_view::npos) return PuzzleLayout::kCommaRows;
  if (OpensBoxedGrid(content)) return PuzzleLayout::kBoxed;
  for (char c : content) {
    if (IsBlank(c)) return PuzzleLayout::kSpacedRows;
  }
  const std::size_t characters = CharacterCount(content);
  if (characters == 81) return PuzzleLayout::kLines;
  if (characters == kSize) return PuzzleLayout::kRows;
  return PuzzleLayout::kNone;
}

using Row = std::array<std::uint8_t, kSize>;

// The piece of a spaced or comma row from content.text[start] to [end]: exactly one cell, or
// (where allowed) nothing.
std::optional<std::string> ReadPiece(const LineContent& content, std::size_t start,
                                     std::size_t end, bool empty_allowed, std::uint8_t& value) {
  const std::string_view piece = content.text.substr(start, end - start);
  if (piece.empty() && empty_allowed) {
    value = 0;
    return std::nullopt;
  }
  // A single character of several bytes gets past this test too; IsCell then refuses its first
  // byte, and the message shows the character whole. value is set only when the piece is accepted.
  if (piece.size() != 1) {
    const std::size_t characters = CharacterCount(piece);
    if (characters != 1) {
      return "expected one cell at position " + std::to_string(PositionOf(content, start)) +
             ", got " + std::to_string(characters) + " characters";
    }
  }
  if (!IsCell(piece[0])) return UnexpectedAt(content, start);
  value = CellValue(piece[0]);
  return std::nullopt;
}

// Reads the cells of one row; says what is wrong, or nothing when the row is read.
std::optional<std::string> ReadRow(PuzzleLayout layout, const LineContent& content, Row& row) {
  const std::string_view text = content.text;
  int count = 0;
  switch (layout) {
    case PuzzleLayout::kRows:
      // Nine characters may take more than nine bytes, yet row[i] stays in range: the first
      // multi-byte character stands at index 8 or lower, and the loop returns there.
      if (const std::size_t characters = CharacterCount(text); characters != kSize) {
        return "expected a row of 9 cells, got " + std::to_string(characters) + " characters";
      }
      for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsCell(text[i])) return UnexpectedAt(content, i);
        row[i] = CellValue(text[i]);
      }
      return std::nullopt;
    case PuzzleLayout::kBoxed:
      for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '|' || IsBlank(c)) continue;
        if (!IsCell(c)) return UnexpectedAt(content, i);
        // Cells past the ninth are counted but not stored, so the message can give the real count
        // without a write beyond the row.
        if (count < kSize) row[count] = CellValue(c);
        ++count;
      }
      if (count != kSize) {
        return "expected a row of 9 cells between bars, got " + std::to_string(count);
      }
      return std::nullopt;
    case PuzzleLayout::kSpacedRows:
    case PuzzleLayout::kCommaRows: {
      const bool commas = layout == PuzzleLayout::kCommaRows;
      std::size_t start = 0;
      // With commas, two in a row enclose an empty piece, which is an empty cell: nine commas
      // alone make nine of them, eight commas only eight, and the row is refused. With blanks, a
      // run of any length is one separator.
      while (start < text.size()) {
        std::size_t end = start;
        if (commas) {
          end = text.find(',', start);
          if (end == std::string_view::npos) end = text.size();
        } else {
          while (end < text.size() && !IsBlank(text[end])) ++end;
        }
        std::uint8_t value = 0;
        if (const auto error = ReadPiece(content, start, end, commas, value)) {
          return error;
        }
        if (count < kSize) row[count] = value;
        ++count;
        // After the last piece end is text.size(), so start becomes one more than the size; both
        // loops compare with < and stop.
        start = end + 1;  // a ',' at the end of the line adds no item
        if (!commas) {
          while (start < text.size() && IsBlank(text[start])) ++start;
        }
      }
      if (count != kSize) {
        return std::string(commas ? "expected 9 items separated by ','"
                                  : "expected 9 cells separated by spaces or tabs") +
               ", got " + std::to_string(count);
      }
      return std::nullopt;
    }
    case PuzzleLayout::kNone:
    case PuzzleLayout::kLines:
      break;
  }
  return "no rows in this layout";
}

// Nine rows from the first one on. The boxed layout ends with its first grid; the others must
// end after their ninth row.
PuzzleText ReadGrid(PuzzleLayout layout, Lines& lines, std::string_view first) {
  PuzzleCells cells{};
  int rows = 0;
  std::string_view line = first;
  // first was already taken from lines, so it is handled before Next is called. A continue in this
  // loop jumps to the condition and thus moves on to the next line.
  do {
    const LineContent content = ContentOf(line);
    if (content.text.empty()) continue;
    if (layout == PuzzleLayout::kBoxed && IsRuleLine(content.text)) continue;
    // Tested only after blank and comment lines are passed over, so those may follow the ninth
    // row. It also keeps rows * kSize + column within the 81 cells.
    if (rows == kSize) {
      return Refused(lines.number(), "expected the end of the puzzle after 9 rows, got another row");
    }
    Row row{};
    if (const auto error = ReadRow(layout, content, row)) return Refused(lines.number(), *error);
    for (int column = 0; column < kSize; ++column) cells[rows * kSize + column] = row[column];
    ++rows;
    // Stops without reading on, so whatever follows the first boxed grid is not checked.
    if (rows == kSize && layout == PuzzleLayout::kBoxed) break;
  } while (lines.Next(line));
  if (rows < kSize) {
    return Refused(lines.number() + 1, "expected row " + std::to_string(rows + 1) +
                                           " of 9, got the end of the text");
  }
  PuzzleText result;
  result.layout = layout;
  result.puzzles.push_back(cells);
  return result;
}

PuzzleText ReadCollection(Lines& lines, std::string_view first) {
  PuzzleText result;
  result.layout = PuzzleLayout::kLines;
  std::string_view line = first;
  do {
    const PuzzleLine read = ReadPuzzleLine(line);
    // One bad line refuses the whole collection: the puzzles gathered so far are dropped with
    // result.
    if (read.kind == PuzzleLine::Kind::kError) return Refused(lines.number(), read.error);
    if (read.kind == PuzzleLine::Kind::kPuzzle) result.puzzles.push_back(read.cells);
  } while (lines.Next(line));
  return result;
}

}  // namespace

PuzzleLayout LayoutOfFirstLine(std::string_view line) {
  const std::string_view content = ContentOf(line).text;
  return content.empty() ? PuzzleLayout::kNone : LayoutOf(content);
}

PuzzleText ReadPuzzleText(std::string_view text) {
  // Left in place, the mark would count as part of the first line's content and spoil its layout.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return ReadPuzzleTextWithoutMark(text);
}

PuzzleText ReadPuzzleTextWithoutMark(std::string_view text) {
  Lines lines(text);
  std::string_view line;
  while (lines.Next(line)) {
    const std::string_view content = ContentOf(line).text;
    if (content.empty()) continue;
    switch (const PuzzleLayout layout = LayoutOf(content)) {
      case PuzzleLayout::kLines:
        // The whole line is passed, not its content, because the readers cut it themselves and
        // need its offset for positions. lines already stands after it and keeps counting from
        // there.
        return ReadCollection(lines, line);
      case PuzzleLayout::kNone:
        return Refused(lines.number(),
                       "expected a puzzle (81 cells on a line, or a grid of 9 rows of 9 cells), "
                       "got " + std::to_string(CharacterCount(content)) + " characters");
      default:
        return ReadGrid(layout, lines, line);
    }
  }
  return Refused(lines.number() + 1, "expected a puzzle, got the end of the text");
}

}  // namespace shudu
