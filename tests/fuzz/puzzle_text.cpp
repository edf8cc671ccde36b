// The puzzle reader on arbitrary bytes, as a whole text and cut at every LF into lines. What it
// accepts must survive the writer: each puzzle written as an 81-character line reads back as
// the same givens, alone and as a collection of all of them. What it refuses names a line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "puzzle_formats/puzzle_text.h"
#include "tests/fuzz/fuzz_check.h"

namespace shudu {
namespace {

std::string CellsText(const PuzzleCells& cells) {
  std::string text;
  for (std::uint8_t value : cells) text += std::to_string(value) + " ";
  return text;
}

// A puzzle written and read back as one line gives the same cells.
void CheckRoundTrip(std::string_view input, const PuzzleCells& cells) {
  for (std::uint8_t value : cells) {
    FuzzCheck(value <= 9,
              [&] { return "cell value " + std::to_string(value) + " from " + Quoted(input); });
  }
  const std::string line = WritePuzzleLine(cells);
  const PuzzleLine back = ReadPuzzleLine(line);
  FuzzCheck(back.kind == PuzzleLine::Kind::kPuzzle && back.cells == cells, [&] {
    return "from " + Quoted(input) + " the cells " + CellsText(cells) + "were written as " +
           Quoted(line) + ", which reads back differently";
  });
}

void CheckText(std::string_view input) {
  const PuzzleText read = ReadPuzzleText(input);
  if (!read.error.empty()) {
    const std::string prefix = "line " + std::to_string(read.error_line) + ": ";
    FuzzCheck(read.error_line >= 1 && read.error.starts_with(prefix) && read.puzzles.empty() &&
                  read.layout == PuzzleLayout::kNone,
              [&] { return "refusal of " + Quoted(input) + " is " + Quoted(read.error); });
    return;
  }
  FuzzCheck(!read.puzzles.empty() && read.layout != PuzzleLayout::kNone,
            [&] { return "no puzzle and no error from " + Quoted(input); });
  FuzzCheck(read.layout == PuzzleLayout::kLines || read.puzzles.size() == 1,
            [&] { return "a grid layout gave several puzzles from " + Quoted(input); });
  std::string collection;
  for (const PuzzleCells& cells : read.puzzles) {
    CheckRoundTrip(input, cells);
    collection += WritePuzzleLine(cells) + "\n";
  }
  const PuzzleText again = ReadPuzzleText(collection);
  FuzzCheck(again.error.empty() && again.puzzles == read.puzzles, [&] {
    return "the puzzles of " + Quoted(input) + " written as lines read back as " +
           (again.error.empty() ? std::to_string(again.puzzles.size()) + " others" : again.error);
  });
}

void CheckLine(std::string_view line) {
  const PuzzleLine read = ReadPuzzleLine(line);
  switch (read.kind) {
    case PuzzleLine::Kind::kPuzzle:
      CheckRoundTrip(line, read.cells);
      break;
    case PuzzleLine::Kind::kError:
      FuzzCheck(!read.error.empty(), [&] { return "no error text for " + Quoted(line); });
      break;
    case PuzzleLine::Kind::kSkipped:
      break;
  }
}

}  // namespace
}  // namespace shudu

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace shudu;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  CheckText(input);
  std::size_t start = 0;
  while (start < input.size()) {
    std::size_t end = input.find('\n', start);
    if (end == std::string_view::npos) end = input.size();
    CheckLine(input.substr(start, end - start));
    start = end + 1;
  }
  return 0;
}
