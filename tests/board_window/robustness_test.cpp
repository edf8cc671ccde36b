// No typed text lost: the calculate command on any texts the user typed either keeps them all
// and says "无解" (with its reason), or shows a whole solution that keeps every given.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board_window/board_view.h"
#include "board_window/main_window.h"
#include "tests/board_window/fake_window.h"
#include "tests/board_window/grid_texts.h"
#include "tests/board_window/solver_fixture.h"
#include "tests/support/rules_check.h"
#include "tests/support/shared_boards.h"

namespace shudu {
namespace {

// A text the user typed, and the digit a solution must show there (0: none may be expected).
struct Typed {
  int row, column;
  std::string text;
  int kept;
};

// The digit a board cell shows, 0 when its text is anything but exactly one digit 1 to 9.
int ShownDigit(const GridModel& grid, int row, int column) {
  const std::string text = grid.GetCellText(row, column);
  return text.size() == 1 && text[0] >= '1' && text[0] <= '9' ? text[0] - '0' : 0;
}

// Whether the board cells show a solution of the rules that keeps every kept digit, by the
// rules check the tests share (tests/support/rules_check.h), which owes nothing to the solver.
bool ShowsSolutionKeeping(const GridModel& grid, const std::vector<int>& kept) {
  CellGrid shown, allowed;
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      const int digit = ShownDigit(grid, row, column);
      shown(column, row).candidates = digit == 0 ? CandidateList{} : CandidateList{digit};
      const int given = kept[(row - 1) * 9 + (column - 1)];
      allowed(column, row).candidates =
          given == 0 ? CandidateList::AllDigits() : CandidateList{given};
    }
  }
  return IsValidSolutionOf(shown, allowed);
}

// A grid's header cells, row 0 and column 0.
std::vector<std::string> HeaderTexts(const GridModel& grid) {
  std::vector<std::string> texts;
  for (int i = 0; i <= 9; ++i) {
    texts.push_back(grid.GetCellText(0, i));
    texts.push_back(grid.GetCellText(i, 0));
  }
  return texts;
}

const std::string kPuzzle(kClassic.puzzle);
const std::string kSolution(kClassic.solution);

// One calculation on a grid typed by the user: either the notice "无解" (maybe with its reason)
// and every text as it was, or a solution of the rules that shows each given's digit (with at most the notice that
// there are others). Gives whether it solved.
bool ExpectTextsKeptOrWholeSolution(FakeWindow& window, const std::vector<int>& kept) {
  const std::vector<std::string> before = AllTexts(window.grid);
  const std::vector<std::string> headers = HeaderTexts(window.grid);
  const std::size_t notices = window.notices.size();

  WithSolver::CalculateCommand(window);

  EXPECT_EQ(HeaderTexts(window.grid), headers);
  EXPECT_LE(window.notices.size(), notices + 1);
  if (window.notices.size() > notices && window.notices.back() != "多解") {
    EXPECT_TRUE(window.notices.back().starts_with("无解")) << window.notices.back();
    EXPECT_EQ(AllTexts(window.grid), before) << "a failed calculation changed a text";
    return false;
  }
  const bool solved = ShowsSolutionKeeping(window.grid, kept);
  EXPECT_TRUE(solved) << "no notice, and the board shows " << BoardText(window.grid)
                      << ", which is no solution that keeps every given";
  return solved;
}

// The digits each cell must keep: the board's own, and those of the typed texts.
std::vector<int> KeptDigits(const std::string& digits, const std::vector<Typed>& typed) {
  std::vector<int> kept(81, 0);
  for (std::size_t i = 0; i < 81; ++i) {
    if (digits[i] >= '1' && digits[i] <= '9') kept[i] = digits[i] - '0';
  }
  for (const Typed& t : typed) kept[(t.row - 1) * 9 + (t.column - 1)] = t.kept;
  return kept;
}

using CalculateOnTypedTexts = WithSolver;

TEST_F(CalculateOnTypedTexts, KeepsEveryTextOrShowsAWholeSolutionThatKeepsTheGivens) {
  const std::string empty(81, '.');
  struct Case {
    std::string name;
    std::string digits;  // 81 board cells row by row, '.' for a cell left empty
    std::vector<Typed> typed;
    bool solvable;
    // The board propagation leaves is open and without an empty cell: only a guess fails.
    bool fails_only_after_guessing = false;
  };
  const std::vector<Case> cases = {
      {"a valid puzzle", kPuzzle, {}, true},
      {"the solved board itself", kSolution, {}, true},
      {"an empty grid", empty, {}, true},
      {"one row given, many solutions", "123456789" + std::string(72, '.'), {}, true},
      {"a puzzle that takes many guesses",
       "1....7.9..3..2...8..96..5....53..9...1..8...26....4...3......1..4......7..7...3..", {},
       true},
      {"texts that read as digits",
       empty,
       {{1, 1, "1,2,3", 1}, {5, 5, " 5", 5}, {9, 9, "\xEF\xBC\x95", 5}, {3, 7, "+7", 7}},
       true},
      {"a repeated digit in a row", empty, {{1, 1, "5", 0}, {1, 9, "5", 0}}, false},
      {"a repeated digit in a row, one of them spaced, beside a list",
       empty, {{1, 1, "5", 0}, {1, 6, " 5", 0}, {7, 3, "1,2,3", 0}}, false},
      {"a repeated digit in a box of a puzzle", kPuzzle, {{2, 2, " 9", 0}}, false},
      {"a solved board with two digits swapped",
       "354678912" + kSolution.substr(9), {}, false},
      // Row 1 has no place left for 9: columns 4 to 9 are taken and the 9 below in box 1 bars
      // columns 1 to 3. No cell loses its last candidate until a value is tried.
      {"unsolvable only after guessing", "...345678" "9" + std::string(71, '.'), {}, false, true},
      {"\"x\" in an empty grid", empty, {{4, 4, "x", 0}}, false},
      {"\"x\" beside a given", empty, {{4, 4, "x", 0}, {2, 9, "8", 0}}, false},
      {"\"0\" in an empty grid", empty, {{4, 4, "0", 0}}, false},
      {"\"12\" in an empty grid", empty, {{4, 4, "12", 0}}, false},
      {"\"-5\" in an empty grid", empty, {{4, 4, "-5", 0}}, false},
      {"\"x\" in a puzzle", kPuzzle, {{1, 3, "x", 0}}, false},
      {"\"12\" in a puzzle", kPuzzle, {{1, 3, "12", 0}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeWindow window;
    SetUpBoard(window.grid);
    FillBoard(window.grid, c.digits);
    for (const Typed& t : c.typed) window.grid.SetCellText(t.row, t.column, t.text);

    const bool solved = ExpectTextsKeptOrWholeSolution(window, KeptDigits(c.digits, c.typed));

    EXPECT_EQ(solved, c.solvable) << (solved ? "solved" : "not solved");
    if (c.fails_only_after_guessing) {
      EXPECT_FALSE(Solver().HasEmptyCell());
      EXPECT_FALSE(Solver().IsSolved());
      EXPECT_FALSE(Solver().HasConflict());
    }
  }
}

// What the solver keeps after a failure never reaches the next calculation: only texts do.
TEST_F(CalculateOnTypedTexts, EachCommandStartsFromTheTextsAlone) {
  FakeWindow window;
  SetUpBoard(window.grid);
  FillBoard(window.grid, kPuzzle);
  window.grid.SetCellText(1, 3, "5");  // a second 5 in row 1
  const std::vector<int> kept = KeptDigits(kPuzzle, {});

  EXPECT_FALSE(ExpectTextsKeptOrWholeSolution(window, kept));
  EXPECT_FALSE(ExpectTextsKeptOrWholeSolution(window, kept));
  window.grid.SetCellText(1, 3, "");
  EXPECT_TRUE(ExpectTextsKeptOrWholeSolution(window, kept));
  EXPECT_EQ(BoardText(window.grid), BoardText([] {
              GridModel solved;
              FillBoard(solved, kSolution);
              return solved;
            }()));
  // The shown solution, calculated again, stays as it is.
  const std::vector<std::string> shown = AllTexts(window.grid);
  EXPECT_TRUE(ExpectTextsKeptOrWholeSolution(window, kept));
  EXPECT_EQ(AllTexts(window.grid), shown);
  EXPECT_EQ(window.notices,
            (std::vector<std::string>{"无解：第1行有两个5", "无解：第1行有两个5"}));
}

}  // namespace
}  // namespace shudu
