// Boards the tests of several rooms use, written once. Lines of 81 characters in row order,
// '1'..'9' a given, '.' an open cell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shudu {

// What the search makes of a board whose cells all hold 1..9: the smallest valid grid in
// column-major order.
inline constexpr std::string_view kEmptyBoardSolution =
    "147238569258169347369457128471382695582691473693574281714823956825916734936745812";

// Two puzzles with 17 givens and their one solution, as qqwing gives it.
struct PuzzleAndSolution {
  std::string_view puzzle, solution;
};
inline constexpr PuzzleAndSolution kSeventeenGivens[] = {
    {"85...24..72......9..4.........1.7..23.5...9...4...........8..7..17..........36.4.",
     "859612437723854169164379528986147352375268914241593786432981675617425893598736241"},
    {"4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......",
     "417369825632158947958724316825437169791586432346912758289643571573291684164875293"},
};

// The puzzle most often shown as the example of Sudoku, with 30 givens, and its one solution.
inline constexpr PuzzleAndSolution kClassic = {
    "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79",
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179"};

// A line's nine rows in the window's puzzle file form: nine items separated by ',', '0' for an
// open cell ("5,3,0,0,7,0,0,0,0").
inline std::vector<std::string> CommaRows(std::string_view line) {
  std::vector<std::string> rows(9);
  for (std::size_t at = 0; at < 81; ++at) {
    std::string& row = rows[at / 9];
    if (!row.empty()) row += ',';
    row += line[at] == '.' ? '0' : line[at];
  }
  return rows;
}

// A third valid grid, unrelated to the others: the solution of the hardest list's second puzzle.
inline constexpr std::string_view kOtherGrid =
    "145327698839654127672918543496185372218473956753296481367542819984761235521839764";

}  // namespace shudu
