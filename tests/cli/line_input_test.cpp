// The bounded line cutter: what it keeps of a line longer than its bound, and when the rest
// makes the line unreadable, fed in small pieces so that every decision crosses a piece's end.
#include "cli/line_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle_formats/puzzle_text.h"

namespace shudu {
namespace {

constexpr std::size_t kKept = 100;
const std::string kCells =
    "85...24..72......9..4.........1.7..23.5...9...4...........8..7..17..........36.4.";

struct Given {
  std::string text;
  long number;
  bool unreadable;
};

std::vector<Given> Cut(const std::string& input, std::size_t piece) {
  std::vector<Given> given;
  LineSplitter lines(
      [&](const InputLine& line) {
        given.push_back({std::string(line.text), line.number, line.unreadable});
        return true;
      },
      kKept);
  for (std::size_t at = 0; at < input.size(); at += piece) lines.Take(input.substr(at, piece));
  lines.Finish();
  return given;
}

TEST(LineSplitterTest, KeepsWhatDecidesALongLine) {
  struct Case {
    std::string name;
    std::string line;
    bool unreadable;
    PuzzleLine::Kind kind;  // of the kept text, when readable
  };
  const std::string blanks(300, ' ');
  const std::vector<Case> cases = {
      {"a long comment", kCells + "  # " + std::string(500, 'x'), false, PuzzleLine::Kind::kPuzzle},
      {"a comment line", std::string("#") + std::string(500, '1'), false, PuzzleLine::Kind::kSkipped},
      {"blanks after the cells", kCells + blanks, false, PuzzleLine::Kind::kPuzzle},
      {"blanks and a final CR", kCells + blanks + "\r", false, PuzzleLine::Kind::kPuzzle},
      {"blanks, then a cell", kCells + blanks + "1", true, {}},
      {"a CR inside the blanks", kCells + blanks + "\r ", true, {}},
      {"a CR at the cut", kCells + std::string(kKept - 82, ' ') + "\r" + blanks, true, {}},
      {"cells past the cut", std::string(500, '1'), true, {}},
  };
  for (const Case& c : cases) {
    for (const std::size_t piece : {1u, 7u, 4096u}) {
      SCOPED_TRACE(c.name + ", pieces of " + std::to_string(piece));
      const std::vector<Given> given = Cut(c.line + "\n", piece);
      ASSERT_EQ(given.size(), 1u);
      EXPECT_EQ(given[0].text, c.line.substr(0, kKept));
      EXPECT_EQ(given[0].unreadable, c.unreadable);
      if (!c.unreadable) {
        EXPECT_EQ(ReadPuzzleLine(given[0].text).kind, c.kind);
      }
    }
  }
}

TEST(LineSplitterTest, GivesNoEmptyLinesButCountsThem) {
  const std::vector<Given> given = Cut("a\n\n\r\n" + kCells + "\r\nlast", 3);
  ASSERT_EQ(given.size(), 3u);
  EXPECT_EQ(given[0].text, "a");
  EXPECT_EQ(given[0].number, 1);
  EXPECT_EQ(given[1].text, kCells + "\r");
  EXPECT_EQ(given[1].number, 4);
  EXPECT_EQ(given[2].text, "last");  // no LF at the end: given when the stream ends
  EXPECT_EQ(given[2].number, 5);
}

}  // namespace
}  // namespace shudu
