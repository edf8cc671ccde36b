// The board's rules on the fake window: key sequences against the texts, the current cell, the
// selection and the undo depth they leave; the editor; the mouse; copy, paste and drops; the
// start file; the notice's time.
#include "board_window/board_rules.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "board_window/board_view.h"
#include "board_window/notice.h"
#include "logic/rating.h"
#include "logic/techniques.h"
#include "platform/threads.h"
#include "tests/board_window/fake_window.h"
#include "tests/board_window/grid_texts.h"
#include "tests/support/shared_boards.h"

namespace shudu {
namespace {

void SetUpOnly(Window& window) { SetUpBoard(window.Grid()); }

// "23" for one cell, "11-99" for a rectangle.
std::string Cells(const CellRange& range) {
  const std::string top_left = std::to_string(range.top) + std::to_string(range.left);
  if (range.Count() == 1) return top_left;
  return top_left + "-" + std::to_string(range.bottom) + std::to_string(range.right);
}

// The rules on a fake window, with a fake editor: characters go in at its text cursor, and
// the keys the rules leave to it move that cursor or delete.
class Board {
 public:
  explicit Board(std::string start_file = {}) : rules_(solver_, std::move(start_file), SetUpOnly) {
    rules_.Created(window);
  }

  // Keys written as words: "5", "a" and the like are typed characters; named keys take an
  // optional "C-" (Ctrl) and "S-" (Shift) prefix; "KP5" is the keypad's 5. Ctrl+Z, Y, C, V
  // and A are the window-wide shortcuts, which an open editor keeps for itself.
  void Play(std::string_view keys) {
    const struct {
      const char* name;
      Key key;
    } named[] = {{"Up", Key::kUp},       {"Down", Key::kDown},         {"Left", Key::kLeft},
                 {"Right", Key::kRight}, {"Home", Key::kHome},         {"End", Key::kEnd},
                 {"PgUp", Key::kPageUp}, {"PgDn", Key::kPageDown},     {"Del", Key::kDelete},
                 {"BS", Key::kBackspace}, {"Space", Key::kSpace},      {"F2", Key::kF2},
                 {"Enter", Key::kEnter}, {"Esc", Key::kEscape},        {"Tab", Key::kTab},
                 {"BackTab", Key::kBacktab}};
    std::size_t start = 0;
    while (start < keys.size()) {
      std::size_t end = keys.find(' ', start);
      if (end == std::string_view::npos) end = keys.size();
      std::string_view word = keys.substr(start, end - start);
      start = end + 1;
      KeyPress press;
      for (bool prefix = true; prefix;) {
        prefix = word.size() > 2 && word[1] == '-';
        if (prefix && word[0] == 'C') press.control = true;
        if (prefix && word[0] == 'S') press.shift = true;
        if (prefix) word.remove_prefix(2);
      }
      if (press.control && word.size() == 1) {
        const char letter = word[0];
        if (letter == 'Z') press.key = press.shift ? Key::kRedo : Key::kUndo;
        if (letter == 'Y') press.key = Key::kRedo;
        if (letter == 'C') press.key = Key::kCopy;
        if (letter == 'V') press.key = Key::kPaste;
        if (letter == 'A') press.key = Key::kSelectAll;
        if (letter == 'H') press.key = Key::kNextStep;
        if (letter == 'R') press.key = Key::kRate;
        if (window.editing) continue;
        press.control = false;
        press.shift = false;
        rules_.KeyPressed(window, press);
        Settle();
        continue;
      }
      if (word.starts_with("KP")) word.remove_prefix(2);
      bool found = false;
      for (const auto& n : named) {
        if (word == n.name) press.key = n.key, found = true;
      }
      if (press.key == Key::kSpace) press.text = " ";
      if (!found) {
        ASSERT_EQ(word.size(), 1u) << "no key " << word;
        press.text = std::string(word);
      }
      Send(press);
      Settle();
    }
  }

  FakeWindow window;
  const BoardHistory& History() const { return rules_.History(); }
  BoardRules& Rules() { return rules_; }

  // A search on its worker thread ends, asked at each tick of the window's timer.
  void Settle() {
    while (rules_.Searching()) {
      ASSERT_GT(window.timer_milliseconds, 0);
      SleepMilliseconds(1);
      rules_.TimerFired(window);
    }
  }

 private:
  void Send(const KeyPress& press) {
    if (!window.editing) {
      rules_.KeyPressed(window, press);
      return;
    }
    EditorState state;
    state.at_start = window.editor_cursor == 0;
    state.at_end = window.editor_cursor == window.editor_text.size();
    state.has_selected_text = window.editor_all_selected;
    if (rules_.EditorKeyPressed(window, press, state)) return;
    // What the editor itself does with the key: a selected text goes at the first key.
    std::string& text = window.editor_text;
    std::size_t& cursor = window.editor_cursor;
    if (window.editor_all_selected) {
      window.editor_all_selected = false;
      if (press.key == Key::kLeft) cursor = 0;
      if (press.key != Key::kLeft && press.key != Key::kRight) text.clear(), cursor = 0;
      if (press.key == Key::kBackspace) return;
      if (press.key == Key::kLeft || press.key == Key::kRight) return;
    }
    if (press.key == Key::kLeft && cursor > 0) --cursor;
    if (press.key == Key::kRight && cursor < text.size()) ++cursor;
    if (press.key == Key::kBackspace && cursor > 0) text.erase(--cursor, 1);
    if (press.key == Key::kOther || press.key == Key::kSpace) {
      text.insert(cursor, press.text);
      cursor += press.text.size();
    }
  }

  SudokuSolver solver_;
  BoardRules rules_;
};

struct KeyCase {
  const char* name;
  const char* keys;
  const char* texts;      // FilledCells afterwards
  const char* current;    // the current cell afterwards, "12"
  const char* selection;  // the selected cells afterwards, "12" or "11-99"
  std::size_t undo_depth;
};

TEST(BoardRules, KeySequencesLeaveTheTextsTheCursorAndTheHistory) {
  const KeyCase cases[] = {
      {"a digit at start-up lands in row 1, column 1", "5", "11=5", "11", "11", 1},
      {"the keypad's digits too", "KP7", "11=7", "11", "11", 1},
      {"digit, arrow, digit", "4 Right 7", "11=4 12=7", "12", "12", 2},
      {"a digit replaces the text", "4 6", "11=6", "11", "11", 2},
      {"Left and Up stop at row 1, column 1", "Left 8 Right 2", "11=8 12=2", "12", "12", 2},
      {"Up from row 1", "Right Up 3", "12=3", "12", "12", 1},
      {"Right and Down stop at row 9, column 9", "C-End Right Down 9", "99=9", "99", "99", 1},
      {"Home and End keep the row", "Down Down Right End 3 Home 4", "31=4 39=3", "31", "31", 2},
      {"Ctrl+Home and Ctrl+End", "Down Right C-End 1 C-Home 2", "11=2 99=1", "11", "11", 2},
      {"Page Up and Page Down keep the column", "Right PgDn 5 PgUp 6", "12=6 92=5", "12", "12",
       2},
      {"Shift+arrows select from where they started", "Right Down S-Right S-Down", "", "33",
       "22-33", 0},
      {"Shift+Home selects to the row's start", "Right Right S-Home", "", "11", "11-13", 0},
      {"a digit fills only the current cell", "C-A 5", "11=5", "11", "11-99", 1},
      {"Delete empties the selection", "1 Right 2 Right 3 S-Left Del", "11=1", "12", "12-13",
       4},
      {"Backspace, Space and 0 empty it too", "1 Right 2 BS Left Space 3 Right 4 0", "11=3",
       "12", "12", 7},
      {"Ctrl+A, Delete clears the board", "1 C-End 2 C-A Del", "", "99", "11-99", 3},
      {"F2, text, Enter", "F2 a b Enter", "11=ab", "11", "11", 1},
      {"Enter opens the editor; digits go into it", "Enter 1 2 Enter", "11=12", "11", "11", 1},
      {"the text 0 through the editor", "F2 0 Enter", "11=0", "11", "11", 1},
      {"any other character starts an edit", "x y Enter", "11=xy", "11", "11", 1},
      {"F2 selects the cell's text: typing replaces it", "7 F2 8 Enter", "11=8", "11", "11",
       2},
      {"after Right the text stays and the edit goes on", "7 F2 Right 8 Enter", "11=78", "11",
       "11", 2},
      {"Right leaves once the text cursor is at the end", "7 F2 Right Right", "11=7", "12",
       "12", 1},
      {"Right at the end of an edit moves on", "Enter 4 Right 7", "11=4 12=7", "12", "12", 2},
      {"Left inside an edit moves the text cursor", "Right F2 a b Left Left c Enter", "12=cab",
       "12", "12", 1},
      {"Left at the start of an edit moves on", "Right F2 a b Left Left Left 3", "11=3 12=ab",
       "11", "11", 2},
      {"Up and Down commit and move", "Down F2 a Up F2 b Down Down", "11=b 21=a", "31", "31",
       2},
      {"Esc cancels an edit", "5 Enter 7 Esc", "11=5", "11", "11", 1},
      {"Tab in an edit keeps it and leaves the board", "F2 a Tab", "11=a", "11", "11", 1},
      {"Tab does not move the cell", "Right Tab BackTab", "", "12", "12", 0},
      {"undo a digit, then redo it both ways", "1 Right 2 C-Z C-Z C-S-Z C-Y", "11=1 12=2", "12",
       "12", 2},
      {"undo after redo", "1 Right 2 C-Z C-Z C-Y", "11=1", "12", "12", 1},
      {"a new change ends the redo", "1 2 C-Z 3 C-Y", "11=3", "11", "11", 2},
      {"an emptied selection is one step", "1 Right 2 C-A Del C-Z", "11=1 12=2", "12", "11-99",
       2},
      {"a committed edit is one step", "F2 a b Enter Right 3 C-Z C-Z", "", "12", "12", 0},
      {"no step when nothing changes", "1 1 Del Del C-Z", "11=1", "11", "11", 1},
      {"a control key types nothing", "C-B", "", "11", "11", 0},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    Board board;
    board.Play(c.keys);
    EXPECT_EQ(FilledCells(board.window.grid), c.texts) << c.keys;
    EXPECT_EQ(Cells(Span(board.window.current, board.window.current)), c.current) << c.keys;
    EXPECT_EQ(Cells(board.window.selection), c.selection) << c.keys;
    EXPECT_TRUE(board.window.selection.Contains(board.window.current)) << c.keys;
    EXPECT_EQ(board.History().UndoDepth(), c.undo_depth) << c.keys;
    EXPECT_FALSE(board.window.editing) << c.keys;
  }
}

// After Ctrl+A every move without Shift selects the new current cell alone, so that Delete
// then empties one cell, not the board; with Shift the selection spans from row 1, column 1.
TEST(BoardRules, EveryMoveWithoutShiftCollapsesTheSelection) {
  const struct {
    const char* move;
    const char* cell;
  } moves[] = {{"Up", "44"},    {"Down", "64"},      {"Left", "53"},    {"Right", "55"},
               {"Home", "51"},  {"End", "59"},       {"C-Home", "11"},  {"C-End", "99"},
               {"PgUp", "14"},  {"PgDn", "94"}};
  for (const auto& m : moves) {
    Board board;
    board.window.grid.SetCellText(2, 2, "2");
    board.Rules().CellPressed(board.window, {5, 4}, false);
    board.Play(std::string("C-A ") + m.move + " 7 Del");
    EXPECT_EQ(Cells(board.window.selection), m.cell) << m.move;
    EXPECT_EQ(board.window.grid.GetCellText(2, 2), "2") << m.move << " emptied the board";

    board.Play(std::string("C-A S-") + m.move);
    const std::string extended = Cells(Span({1, 1}, board.window.current));
    EXPECT_EQ(Cells(board.window.selection), extended) << "Shift+" << m.move;
  }
}

TEST(BoardRules, TheMouseMovesTheCursorAndOpensTheEditor) {
  Board board;
  BoardRules& rules = board.Rules();
  FakeWindow& window = board.window;
  rules.CellPressed(window, {4, 6}, false);
  rules.CellDraggedTo(window, {2, 3});
  EXPECT_EQ(window.current, (CellPosition{2, 3}));
  EXPECT_EQ(window.selection, (CellRange{2, 3, 4, 6}));
  rules.CellPressed(window, {5, 5}, true);
  EXPECT_EQ(window.selection, (CellRange{4, 5, 5, 6})) << "Shift+click spans from the anchor";

  rules.CellDoubleClicked(window, {7, 7});
  ASSERT_TRUE(window.editing);
  window.editor_text = "-3";
  // A click elsewhere keeps the edit, then moves.
  rules.CellPressed(window, {2, 2}, false);
  EXPECT_FALSE(window.editing);
  EXPECT_EQ(window.grid.GetCellText(7, 7), "-3");
  EXPECT_EQ(window.current, (CellPosition{2, 2}));
  // The editor losing the focus keeps its text too.
  board.Play("F2 x");
  rules.EditorLeft(window);
  EXPECT_EQ(window.grid.GetCellText(2, 2), "x");
  EXPECT_EQ(board.History().UndoDepth(), 2u);
}

// The right button only calculates: it keeps the current cell and the selection, and keeps an
// open edit first, so that the calculation reads it.
TEST(BoardRules, TheRightButtonCalculatesAndMovesNothing) {
  Board board;
  FakeWindow& window = board.window;
  FillBoard(window.grid, kClassic.puzzle);
  board.Rules().CellPressed(window, {2, 4}, false);
  board.Rules().CellDraggedTo(window, {1, 3});
  board.Play("F2 4");
  board.Rules().GridRightButtonUp(window, 2, 10, 10);
  EXPECT_FALSE(window.editing);
  EXPECT_EQ(BoardText(window.grid),
            "5 3 4 6 7 8 9 1 2 / 6 7 2 1 9 5 3 4 8 / 1 9 8 3 4 2 5 6 7 / "
            "8 5 9 7 6 1 4 2 3 / 4 2 6 8 5 3 7 9 1 / 7 1 3 9 2 4 8 5 6 / "
            "9 6 1 5 3 7 2 8 4 / 2 8 7 4 1 9 6 3 5 / 3 4 5 2 8 6 1 7 9");
  EXPECT_EQ(window.current, (CellPosition{1, 3}));
  EXPECT_EQ(window.selection, (CellRange{1, 3, 2, 4}));
  // The edit, then the calculation.
  EXPECT_EQ(board.History().UndoDepth(), 2u);
  board.Play("C-Z");
  EXPECT_EQ(window.grid.GetCellText(1, 3), "4");
  EXPECT_EQ(window.grid.GetCellText(1, 4), "");
}

TEST(BoardRules, CopyTakesTheCurrentCellOrTheWholeBoard) {
  Board board;
  FakeWindow& window = board.window;
  window.grid.SetCellText(1, 1, "4");
  window.grid.SetCellText(1, 2, "1,4,9");
  board.Play("Right C-C");
  EXPECT_EQ(window.clipboard, "1,4,9");
  board.Play("S-Right C-C");
  EXPECT_EQ(window.clipboard, "4" + std::string(80, '.'));
  board.Play("C-A C-C");
  EXPECT_EQ(window.clipboard, "4" + std::string(80, '.'));
}

TEST(BoardRules, PasteAndDropsAreOneStepEachAndAnEmptyClipboardPastesNothing) {
  const std::string line =
      "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......";
  Board board;
  FakeWindow& window = board.window;
  board.Play("C-V");
  EXPECT_EQ(FilledCells(window.grid), "");
  EXPECT_TRUE(window.notices.empty()) << "an image or nothing on the clipboard says nothing";
  window.clipboard = line;
  board.Play("C-V");
  EXPECT_EQ(BoardText(window.grid), BoardOf(line));
  board.Rules().TextDropped(window, "7");
  EXPECT_EQ(window.grid.GetCellText(1, 1), "7");
  board.Rules().FileDropped(window, "/nonexistent/puzzle.sdk");
  EXPECT_EQ(window.notices, std::vector<std::string>{"无法读取"});
  EXPECT_EQ(board.History().UndoDepth(), 2u);
  board.Play("C-Z");
  EXPECT_EQ(BoardText(window.grid), BoardOf(line));
}

// The file named at start is one step back to the empty board; a refused one adds none.
TEST(BoardRules, TheStartFileIsOneUndoStep) {
  char path[] = "/tmp/board_rules_test_XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  const std::string line =
      "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......";
  std::ofstream(path) << line << "\n";
  {
    Board board(path);
    EXPECT_EQ(BoardText(board.window.grid), BoardOf(line));
    EXPECT_EQ(board.History().UndoDepth(), 1u);
    board.Play("C-Z");
    EXPECT_EQ(FilledCells(board.window.grid), "");
    board.Play("C-Y");
    EXPECT_EQ(BoardText(board.window.grid), BoardOf(line));
  }
  std::ofstream(path) << "no puzzle\n";
  {
    Board board(path);
    EXPECT_EQ(board.window.notices, std::vector<std::string>{"不是数独"});
    EXPECT_EQ(board.History().UndoDepth(), 0u);
  }
  std::remove(path);
}

// A notice stays for its time and goes when the timer fires or the next command starts.
TEST(BoardRules, ANoticeStaysForItsTimeOrUntilTheNextCommand) {
  Board board;
  FakeWindow& window = board.window;
  window.grid.SetCellText(1, 1, "5");  // two 5s in row 1: no solution
  window.grid.SetCellText(1, 2, "5");
  board.Rules().CalculateClicked(window);
  EXPECT_EQ(window.notices, std::vector<std::string>{"无解：第1行有两个5"});
  EXPECT_TRUE(window.notice_shown);
  EXPECT_EQ(window.grid.Look(1, 2).mark, CellMark::kChange);
  EXPECT_EQ(window.timer_milliseconds, kNoticeMilliseconds);
  board.Rules().TimerFired(window);
  EXPECT_FALSE(window.notice_shown);
  EXPECT_EQ(window.grid.Look(1, 2).mark, CellMark::kNone);  // the frames go with the notice

  board.Rules().CalculateClicked(window);
  ASSERT_TRUE(window.notice_shown);
  window.grid.SetCellText(1, 2, "");
  board.Rules().ReadClicked(window);
  EXPECT_FALSE(window.notice_shown);
}

TEST(BoardRules, EscClosesTheWindow) {
  Board board;
  board.Play("Esc");
  EXPECT_TRUE(board.window.closed);
  Board tabbing;
  tabbing.Play("Tab BackTab S-Tab");
  EXPECT_EQ(tabbing.window.focus_moves, (std::vector<std::string>{"next", "previous", "previous"}));
}

// The walk through a puzzle, step by step. A puzzle whose steps remove candidates as well as
// place digits (a naked pair among them).
constexpr const char* kWalkPuzzle =
    ".2.6.3.8...8...4.....8....7.6...451..4....7.85.7..16..6........3..7........16..2.";

// A step as its technique and effects, for comparing.
std::string Said(const logic::Step& step) {
  return std::to_string(step.technique) + " " + logic::EffectsText(step);
}

logic::CandidateBoard GivensOf(std::string_view line) {
  logic::CandidateBoard board;
  logic::CandidateBoard::FromLine(line, board);
  return board;
}

// Each board cell's small digits, as the engine's cell order.
std::vector<std::uint16_t> SmallDigits(const GridModel& grid) {
  std::vector<std::uint16_t> digits;
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) digits.push_back(grid.Look(row, column).small_digits);
  }
  return digits;
}

std::vector<std::uint16_t> OpenCandidates(const logic::CandidateBoard& board) {
  std::vector<std::uint16_t> digits;
  for (int cell = 0; cell < 81; ++cell) digits.push_back(board.IsOpen(cell) ? board.Candidates(cell) : 0);
  return digits;
}

bool AnyMark(const GridModel& grid) {
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      if (grid.Look(row, column).mark != CellMark::kNone) return true;
    }
  }
  return false;
}

TEST(BoardWalk, CtrlHShowsTheStepOnTheCandidatesAndLeavesTheTexts) {
  Board board;
  FillBoard(board.window.grid, kWalkPuzzle);
  board.Play("C-H");
  const auto& step = board.Rules().ShownStep();
  ASSERT_TRUE(step);
  const logic::CandidateBoard givens = GivensOf(kWalkPuzzle);
  EXPECT_EQ(Said(*step), Said(*logic::NextStep(givens))) << "the engine's easiest step";
  EXPECT_EQ(BoardText(board.window.grid), BoardOf(kWalkPuzzle));
  EXPECT_EQ(board.History().UndoDepth(), 0u);
  EXPECT_EQ(SmallDigits(board.window.grid), OpenCandidates(givens));
  ASSERT_TRUE(board.window.notice_shown);
  const std::string chinese = logic::Techniques()[step->technique].chinese;
  EXPECT_TRUE(board.window.notices.back().starts_with(chinese + "：")) << board.window.notices.back();
  for (const int cell : step->cells) {
    EXPECT_NE(board.window.grid.Look(cell / 9 + 1, cell % 9 + 1).mark, CellMark::kNone);
  }
  for (const logic::Placement& p : step->placements) {
    EXPECT_EQ(board.window.grid.Look(p.cell / 9 + 1, p.cell % 9 + 1).mark, CellMark::kChange);
  }
  // The walk's notice stays until the next key, whatever an older timer says.
  board.Rules().TimerFired(board.window);
  EXPECT_TRUE(board.window.notice_shown);
}

// Ctrl+H again and Enter both apply; each step is one undo step; the walk ends solved.
TEST(BoardWalk, WalkingToTheEndSolvesThePuzzleOneUndoStepPerStep) {
  Board board;
  FillBoard(board.window.grid, kWalkPuzzle);
  std::size_t steps = 0;
  std::size_t removals = 0;
  while (steps < 200) {
    board.Play("C-H");
    if (!board.Rules().ShownStep()) break;
    const bool places = !board.Rules().ShownStep()->placements.empty();
    const std::string texts = BoardText(board.window.grid);
    board.Play(steps % 2 == 0 ? "C-H" : "Enter");
    ++steps;
    EXPECT_EQ(board.History().UndoDepth(), steps);
    EXPECT_FALSE(board.window.editing);
    EXPECT_EQ(BoardText(board.window.grid) != texts, places);
    removals += places ? 0 : 1;
  }
  EXPECT_EQ(board.window.notices.back(), kSolvedNotice);
  std::array<std::uint8_t, 81> solution;
  ASSERT_TRUE(logic::SolutionOf(GivensOf(kWalkPuzzle), solution));
  std::string line;
  for (const std::uint8_t d : solution) line += static_cast<char>('0' + d);
  EXPECT_EQ(BoardText(board.window.grid), BoardOf(line));
  EXPECT_GT(removals, 0u);
  // Undo walks back to the givens.
  for (std::size_t i = 0; i < steps; ++i) board.Play("C-Z");
  EXPECT_EQ(BoardText(board.window.grid), BoardOf(kWalkPuzzle));
}

// A removal changes only the kept candidates; undoing it brings them back, so Ctrl+H finds the
// same step again.
TEST(BoardWalk, UndoingARemovalBringsItsCandidatesBack) {
  Board board;
  FillBoard(board.window.grid, kWalkPuzzle);
  std::optional<logic::Step> removal;
  for (int i = 0; i < 200 && !removal; ++i) {
    board.Play("C-H");
    ASSERT_TRUE(board.Rules().ShownStep());
    if (board.Rules().ShownStep()->placements.empty()) removal = board.Rules().ShownStep();
    board.Play("Enter");
  }
  ASSERT_TRUE(removal);
  const auto after = board.History().CurrentCandidates();
  for (const logic::Removal& r : removal->removals) EXPECT_FALSE(after->Has(r.cell, r.digit));
  board.Play("C-Z");
  EXPECT_FALSE(AnyMark(board.window.grid));
  board.Play("C-H");
  ASSERT_TRUE(board.Rules().ShownStep());
  EXPECT_EQ(Said(*board.Rules().ShownStep()), Said(*removal));
  board.Play("C-Y C-H");
  ASSERT_TRUE(board.Rules().ShownStep());
  EXPECT_NE(Said(*board.Rules().ShownStep()), Said(*removal));
}

TEST(BoardWalk, EscOtherKeysClicksAndEditsTakeTheStepAway) {
  const auto shown = [](Board& board) {
    return board.Rules().ShownStep().has_value() || board.window.notice_shown ||
           AnyMark(board.window.grid) ||
           SmallDigits(board.window.grid) != std::vector<std::uint16_t>(81, 0);
  };
  {
    SCOPED_TRACE("Esc hides the step and keeps the window; the next Esc closes it");
    Board board;
    FillBoard(board.window.grid, kWalkPuzzle);
    board.Play("C-H Esc");
    EXPECT_FALSE(shown(board));
    EXPECT_FALSE(board.window.closed);
    board.Play("Esc");
    EXPECT_TRUE(board.window.closed);
  }
  {
    SCOPED_TRACE("an arrow hides it; the kept candidates stay for the next Ctrl+H");
    Board board;
    FillBoard(board.window.grid, kWalkPuzzle);
    board.Play("C-H Enter C-H");
    const auto kept = board.History().CurrentCandidates();
    const logic::Step step = *board.Rules().ShownStep();
    board.Play("Right");
    EXPECT_FALSE(shown(board));
    EXPECT_EQ(board.History().CurrentCandidates(), kept);
    board.Play("C-H");
    EXPECT_EQ(Said(*board.Rules().ShownStep()), Said(step));
  }
  {
    SCOPED_TRACE("a digit typed drops the candidate board");
    Board board;
    FillBoard(board.window.grid, kWalkPuzzle);
    board.Play("C-H 5");
    EXPECT_FALSE(shown(board));
    EXPECT_EQ(board.History().CurrentCandidates(), nullptr);
  }
  {
    SCOPED_TRACE("a click and a calculation hide it");
    Board board;
    FillBoard(board.window.grid, kWalkPuzzle);
    board.Play("C-H");
    board.Rules().CellPressed(board.window, {5, 5}, false);
    EXPECT_FALSE(shown(board));
    board.Play("C-H");
    board.Rules().GridRightButtonUp(board.window, 2, 0, 0);
    EXPECT_FALSE(board.Rules().ShownStep());
    EXPECT_FALSE(AnyMark(board.window.grid));
  }
  {
    SCOPED_TRACE("Ctrl held alone on its way to a shortcut keeps it");
    Board board;
    FillBoard(board.window.grid, kWalkPuzzle);
    board.Play("C-H");
    KeyPress control;
    control.control = true;
    EXPECT_FALSE(board.Rules().KeyPressed(board.window, control));
    EXPECT_TRUE(board.Rules().ShownStep());
  }
}

// Boards without one solution, or solved: the notice says so and no step is shown.
TEST(BoardWalk, BoardsWithoutAStepSayWhy) {
  const struct {
    const char* name;
    const char* rows;
    const char* notice;
  } cases[] = {
      {"empty", "", "多解"},
      {"a digit twice in a row", "5......5.", "无解：第1行有两个5"},
      {"a text that is no digit", ".x", "无解：第1行第2列不是1–9"},
      {"a cell without a candidate", "12345678.........9", "无解"},
      {"solved", "123456789456789123789123456214365897365897214897214365531642978642978531978531642",
       "已完成"},
  };
  for (const auto& c : cases) {
    for (const char* key : {"C-H", "C-R"}) {
      SCOPED_TRACE(std::string(c.name) + " " + key);
      Board board;
      const std::string rows = c.rows;
      for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i] != '.') board.window.grid.SetCellText(i / 9 + 1, i % 9 + 1, std::string(1, rows[i]));
      }
      board.Play(key);
      ASSERT_FALSE(board.window.notices.empty());
      EXPECT_EQ(board.window.notices.back(), c.notice);
      EXPECT_TRUE(board.window.notice_shown);
      EXPECT_FALSE(board.Rules().ShownStep());
      EXPECT_EQ(AnyMark(board.window.grid), std::string(c.notice).starts_with("无解："));
      board.Play("Right");
      EXPECT_FALSE(board.window.notice_shown);
      EXPECT_FALSE(AnyMark(board.window.grid));
    }
  }
}

TEST(BoardWalk, CtrlRShowsTheRatingOfTheTexts) {
  Board board;
  FillBoard(board.window.grid, kWalkPuzzle);
  board.Play("C-H C-H C-R");
  std::string line(kWalkPuzzle);
  const auto placed = board.Rules().ShownStep();
  EXPECT_FALSE(placed);
  for (int cell = 0; cell < 81; ++cell) {
    const std::string text = board.window.grid.GetCellText(cell / 9 + 1, cell % 9 + 1);
    line[cell] = text.empty() ? '.' : text[0];
  }
  const logic::Rating rating = logic::RatePuzzle(GivensOf(line));
  EXPECT_EQ(board.window.notices.back(), "难度 " + logic::TenthsText(rating.er));
  EXPECT_EQ(SmallDigits(board.window.grid), std::vector<std::uint16_t>(81, 0));
}

// A puzzle whose step search takes longer than a frame.
constexpr const char* kHard =
    "85...24..72......9..4.........1.7..23.5...9...4...........8..7..17..........36.4.";

// A search longer than a frame goes on while the window does: the notice says to wait, the
// timer asks again, and any other key makes its result unwanted.
TEST(BoardWalk, ALongSearchLetsTheWindowGoOn) {
  Board board;
  board.Rules().SetFirstSearchWait(0);
  FillBoard(board.window.grid, kHard);
  KeyPress rate;
  rate.key = Key::kRate;
  StepSearch::HoldWorkers(true);
  board.Rules().KeyPressed(board.window, rate);
  ASSERT_TRUE(board.Rules().Searching());
  EXPECT_EQ(board.window.notices.back(), kPleaseWaitNotice);
  EXPECT_EQ(board.window.timer_milliseconds, BoardRules::kSearchWaitMilliseconds);
  board.Play("Right");
  EXPECT_FALSE(board.Rules().Searching());
  EXPECT_FALSE(board.window.notice_shown);
  board.Rules().TimerFired(board.window);  // the tick already on its way changes nothing
  EXPECT_FALSE(board.window.notice_shown);
  StepSearch::HoldWorkers(false);
  board.Play("C-R");
  EXPECT_EQ(board.window.notices.back(),
            "难度 " + logic::TenthsText(logic::RatePuzzle(GivensOf(kHard)).er));
  // Ctrl+H while a rating is searched for: the step is what comes.
  StepSearch::HoldWorkers(true);
  board.Rules().KeyPressed(board.window, rate);
  StepSearch::HoldWorkers(false);
  ASSERT_TRUE(board.Rules().Searching());
  board.Play("C-H");
  EXPECT_TRUE(board.Rules().ShownStep());
  EXPECT_EQ(BoardText(board.window.grid), BoardOf(kHard));
}


// With no thread to give, the search runs on the window's thread: the answer is there when the
// key returns, never "请稍候" for ever. The held gate is for workers; the window's own thread
// does not wait at it.
TEST(BoardWalk, ASearchWhoseWorkerCannotStartAnswersAtOnce) {
  Board board;
  board.Rules().SetFirstSearchWait(0);
  FillBoard(board.window.grid, kHard);
  LimitThreadStarts(0);
  StepSearch::HoldWorkers(true);
  KeyPress next;
  next.key = Key::kNextStep;
  board.Rules().KeyPressed(board.window, next);
  EXPECT_FALSE(board.Rules().Searching());
  const auto& step = board.Rules().ShownStep();
  ASSERT_TRUE(step);
  EXPECT_EQ(Said(*step), Said(*logic::NextStep(GivensOf(kHard))));
  EXPECT_EQ(board.window.notices.back(), StepNotice(*step));

  board.Play("Esc");
  KeyPress rate;
  rate.key = Key::kRate;
  board.Rules().KeyPressed(board.window, rate);
  EXPECT_FALSE(board.Rules().Searching());
  EXPECT_EQ(board.window.notices.back(),
            "难度 " + logic::TenthsText(logic::RatePuzzle(GivensOf(kHard)).er));
  StepSearch::HoldWorkers(false);
  LimitThreadStarts(-1);
}

}  // namespace
}  // namespace shudu
