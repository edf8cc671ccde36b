// The command-line tool's line reader on arbitrary bytes, taken both as one line and cut at
// every LF as the tool cuts its input. A line (less one final CR) is skipped when empty or a
// '#' comment, read as a puzzle exactly when it is 81 characters of 1-9, '0' and '.', and an
// error otherwise; a puzzle's cells and the board read from them match its characters.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/puzzle_lines.h"
#include "solver/cell.h"
#include "solver/sudoku_solver.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/one_to_nine.h"

namespace {

bool IsPuzzleCharacter(char c) { return (c >= '0' && c <= '9') || c == '.'; }

PuzzleLine::Kind ExpectedKind(std::string_view line) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (line.empty() || line.front() == '#') return PuzzleLine::Kind::kSkipped;
  if (line.size() != 81) return PuzzleLine::Kind::kError;
  for (char c : line) {
    if (!IsPuzzleCharacter(c)) return PuzzleLine::Kind::kError;
  }
  return PuzzleLine::Kind::kPuzzle;
}

const char* KindName(PuzzleLine::Kind kind) {
  switch (kind) {
    case PuzzleLine::Kind::kSkipped: return "skipped";
    case PuzzleLine::Kind::kPuzzle: return "puzzle";
    case PuzzleLine::Kind::kError: return "error";
  }
  return "?";
}

std::uint8_t CellValue(char c) { return c >= '1' && c <= '9' ? c - '0' : 0; }

// Cells in row order, and the board ReadFromGrid makes of them in (column, row) order.
void CheckPuzzle(std::string_view line, const PuzzleCells& cells) {
  for (std::size_t i = 0; i < 81; ++i) {
    FuzzCheck(cells[i] == CellValue(line[i]), [&] {
      return "ReadPuzzleLine(" + Quoted(line) + "): cell " + std::to_string(i) + " is " +
             std::to_string(cells[i]);
    });
  }
  SudokuSolver solver;
  solver.ReadFromGrid(PuzzleGivens(cells));
  for (int column = 1; column <= 9; ++column) {
    for (int row = 1; row <= 9; ++row) {
      const std::uint8_t value = CellValue(line[(row - 1) * 9 + (column - 1)]);
      const CandidateList& list = solver.cells(column, row).candidates;
      const bool read_right = value == 0 ? IsOneToNine(list)
                                         : list.Size() == 1 && list.At(1) == value;
      FuzzCheck(read_right, [&] {
        return "PuzzleGivens of " + Quoted(line) + ": cell (column " +
               std::to_string(column) + ", row " + std::to_string(row) + ") read wrong";
      });
    }
  }
}

void CheckLine(std::string_view line) {
  const PuzzleLine read = ReadPuzzleLine(line);
  const PuzzleLine::Kind expected = ExpectedKind(line);
  FuzzCheck(read.kind == expected, [&] {
    return "ReadPuzzleLine(" + Quoted(line) + ") is " + KindName(read.kind) + ", expected " +
           KindName(expected) + (read.error.empty() ? "" : " (" + read.error + ")");
  });
  if (read.kind == PuzzleLine::Kind::kError) {
    FuzzCheck(!read.error.empty(), [&] { return "no error text for " + Quoted(line); });
  }
  if (read.kind == PuzzleLine::Kind::kPuzzle) CheckPuzzle(line, read.cells);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (input.find('\n') != std::string_view::npos) CheckLine(input);
  std::size_t start = 0;
  while (start <= input.size()) {
    const std::size_t end = input.find('\n', start);
    if (end == std::string_view::npos) {
      if (start < input.size()) CheckLine(input.substr(start));
      break;
    }
    CheckLine(input.substr(start, end - start));
    start = end + 1;
  }
  return 0;
}
