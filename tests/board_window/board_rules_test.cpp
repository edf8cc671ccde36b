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
#include "tests/board_window/fake_window.h"
#include "tests/board_window/grid_texts.h"
#include "tests/support/shared_boards.h"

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
        if (window.editing) continue;
        press.control = false;
        press.shift = false;
        rules_.KeyPressed(window, press);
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
    }
  }

  FakeWindow window;
  const BoardHistory& History() const { return rules_.History(); }
  BoardRules& Rules() { return rules_; }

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
  EXPECT_EQ(window.notices, std::vector<std::string>{"无解"});
  EXPECT_TRUE(window.notice_shown);
  EXPECT_EQ(window.timer_milliseconds, kNoticeMilliseconds);
  board.Rules().TimerFired(window);
  EXPECT_FALSE(window.notice_shown);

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

}  // namespace
