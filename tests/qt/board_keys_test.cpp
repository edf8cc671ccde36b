// Entering and correcting a board from the keyboard: real key events to whatever widget has
// the focus, as a user's keys would go, against the texts they leave and the current cell.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <string>
#include <string_view>

#include "board_window/board_view.h"
#include "board_window/main_window.h"
#include "board_window/puzzle_file.h"
#include "tests/board_window/grid_texts.h"
#include "tests/board_window/solver_fixture.h"
#include "tests/qt/shown_window.h"

namespace {

void SetUpOnly(Window& window) { SetUpBoard(window.Grid()); }

// 读取 without a file on disk: the same writing and restyling, from a fixed text.
constexpr std::string_view kLoadedPuzzle =
    "5,3,0,0,7,0,0,0,0\r\n6,0,0,1,9,5,0,0,0\r\n0,9,8,0,0,0,0,6,0\r\n"
    "8,0,0,0,6,0,0,0,3\r\n4,0,0,8,0,3,0,0,1\r\n7,0,0,0,2,0,0,0,6\r\n"
    "0,6,0,0,0,0,2,8,0\r\n0,0,0,4,1,9,0,0,5\r\n0,0,0,0,8,0,0,7,9\r\n";
void LoadFixedPuzzle(Window& window) {
  WritePuzzleText(window.Grid(), kLoadedPuzzle);
  StyleBoard(window.Grid());
}

const WindowEvents kBoard{.created = SetUpOnly,
                          .button1_clicked = WithSolver::CalculateCommand,
                          .button2_clicked = LoadFixedPuzzle,
                          .grid_right_button_up = WithSolver::RightButtonUpCommand};

// The texts of the non-empty board cells, row by row: "11=5 12=ab" for row 1, columns 1, 2.
std::string FilledCells(const GridModel& grid) {
  std::string cells;
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      const std::string text = grid.GetCellText(row, column);
      if (text.empty()) continue;
      if (!cells.empty()) cells += ' ';
      cells += std::to_string(row) + std::to_string(column) + "=" + text;
    }
  }
  return cells;
}

QWidget* KeyboardTarget(const ShownWindow& window) {
  QWidget* focus = QApplication::focusWidget();
  return focus ? focus : window->focusWidget();
}

// Plays keys written as words: "5", "a" and the like are typed characters; named keys take an
// optional "C-" (Ctrl) and "S-" (Shift) prefix; "KP5" is the keypad's 5.
void Play(const ShownWindow& window, std::string_view keys) {
  const struct {
    const char* name;
    Qt::Key key;
  } named[] = {{"Up", Qt::Key_Up},         {"Down", Qt::Key_Down},     {"Left", Qt::Key_Left},
               {"Right", Qt::Key_Right},   {"Home", Qt::Key_Home},     {"End", Qt::Key_End},
               {"PgUp", Qt::Key_PageUp},   {"PgDn", Qt::Key_PageDown}, {"Del", Qt::Key_Delete},
               {"BS", Qt::Key_Backspace},  {"Space", Qt::Key_Space},   {"F2", Qt::Key_F2},
               {"Enter", Qt::Key_Return},  {"Esc", Qt::Key_Escape},    {"Tab", Qt::Key_Tab},
               {"A", Qt::Key_A},           {"Z", Qt::Key_Z},           {"Y", Qt::Key_Y}};
  for (const QString& word : QString::fromUtf8(keys.data(), keys.size()).split(' ')) {
    QString rest = word;
    Qt::KeyboardModifiers modifiers;
    if (rest.startsWith("C-")) modifiers |= Qt::ControlModifier, rest.remove(0, 2);
    if (rest.startsWith("S-")) modifiers |= Qt::ShiftModifier, rest.remove(0, 2);
    QWidget* target = KeyboardTarget(window);
    ASSERT_NE(target, nullptr) << word.toStdString();
    if (rest.startsWith("KP")) {
      QTest::keyClick(target, rest[2].toLatin1(), Qt::KeypadModifier);
    } else if (rest.size() == 1 && modifiers == Qt::NoModifier) {
      QTest::keyClick(target, rest[0].toLatin1());
    } else {
      bool found = false;
      for (const auto& n : named) {
        if (rest == QLatin1String(n.name)) {
          QTest::keyClick(target, n.key, modifiers);
          found = true;
        }
      }
      ASSERT_TRUE(found) << "no key " << word.toStdString();
    }
    // An editor commits through queued calls.
    QApplication::processEvents();
  }
}

// A closed editor is only hidden until its deferred deletion.
QLineEdit* OpenEditor(QtGridView& view) {
  for (QLineEdit* editor : view.viewport()->findChildren<QLineEdit*>()) {
    if (editor->isVisible()) return editor;
  }
  return nullptr;
}

struct KeyCase {
  const char* name;
  const char* keys;
  const char* texts;  // FilledCells afterwards
  int row, column;    // the current cell afterwards
};

class BoardKeys : public WithSolver {};

TEST_F(BoardKeys, KeySequencesLeaveTheTextsAndTheCurrentCell) {
  const KeyCase cases[] = {
      {"a digit at start-up lands in row 1, column 1", "5", "11=5", 1, 1},
      {"the keypad's digits too", "KP7", "11=7", 1, 1},
      {"digit, arrow, digit", "4 Right 7", "11=4 12=7", 1, 2},
      {"a digit replaces the text", "4 6", "11=6", 1, 1},
      {"Left and Up stop at row 1, column 1", "Left 8 Right 2", "11=8 12=2", 1, 2},
      {"Up from row 1", "Right Up 3", "12=3", 1, 2},
      {"Right and Down stop at row 9, column 9", "C-End Right Down 9", "99=9", 9, 9},
      {"Home and End keep the row", "Down Down Right End 3 Home 4", "31=4 39=3", 3, 1},
      {"Ctrl+Home and Ctrl+End", "Down Right C-End 1 C-Home 2", "11=2 99=1", 1, 1},
      {"Page Up and Page Down keep the column", "Right PgDn 5 PgUp 6", "12=6 92=5", 1, 2},
      {"Tab does not move the cell", "Right Tab S-Tab", "", 1, 2},
      {"a digit fills only the current cell", "C-A 5", "11=5", 1, 1},
      {"Delete empties the selection", "1 Right 2 Right 3 S-Left Del", "11=1", 1, 2},
      {"Backspace, Space and 0 empty it too", "1 Right 2 BS Left Space 3 Right 4 0", "11=3",
       1, 2},
      {"Ctrl+A, Delete clears the board", "1 C-End 2 C-A Del", "", 9, 9},
      {"F2, text, Enter", "F2 a b Enter", "11=ab", 1, 1},
      {"Enter opens the editor; digits go into it", "Enter 1 2 Enter", "11=12", 1, 1},
      {"the text 0 through the editor", "F2 0 Enter", "11=0", 1, 1},
      {"any other character starts an edit", "x y Enter", "11=xy", 1, 1},
      {"Right at the end of an edit moves on", "Enter 4 Right 7", "11=4 12=7", 1, 2},
      {"Left inside an edit moves the text cursor", "Right F2 a b Left Left c Enter", "12=cab",
       1, 2},
      {"Left at the start of an edit moves on", "Right F2 a b Left Left Left 3", "11=3 12=ab",
       1, 1},
      {"Up and Down commit and move", "Down F2 a Up F2 b Down Down", "11=b 21=a", 3, 1},
      {"Esc cancels an edit", "5 Enter 7 Esc", "11=5", 1, 1},
      {"undo a digit, then redo it both ways", "1 Right 2 C-Z C-Z C-S-Z C-Y", "11=1 12=2", 1, 2},
      {"undo after redo", "1 Right 2 C-Z C-Z C-Y", "11=1", 1, 2},
      {"an emptied selection is one step", "1 Right 2 C-A Del C-Z", "11=1 12=2", 1, 2},
      {"a committed edit is one step", "F2 a b Enter Right 3 C-Z C-Z", "", 1, 2},
      {"no step when nothing changes", "1 1 Del Del C-Z", "11=1", 1, 1},
      {"Ctrl+Z inside an editor is the editor's", "7 Enter x C-Z Enter", "11=7", 1, 1},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    ShownWindow window(kBoard);
    Play(window, c.keys);
    EXPECT_EQ(FilledCells(window.Grid()), c.texts) << c.keys;
    EXPECT_EQ(window.View().currentIndex(), window.Index(c.row, c.column)) << c.keys;
    EXPECT_EQ(OpenEditor(window.View()), nullptr) << c.keys;
    EXPECT_EQ(KeyboardTarget(window), &window.View()) << c.keys;
  }
}

TEST_F(BoardKeys, StartsOnRowOneColumnOneWithTheFocusInTheGrid) {
  ShownWindow window(kBoard);
  EXPECT_EQ(window.View().currentIndex(), window.Index(1, 1));
  EXPECT_EQ(QApplication::focusWidget(), &window.View());
}

TEST_F(BoardKeys, DoubleClickOpensTheEditorAndAClickElsewhereCommits) {
  ShownWindow window(kBoard);
  QtGridView& view = window.View();
  QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, CellInWindow(4, 6).center());
  ASSERT_NE(OpenEditor(view), nullptr);
  Play(window, "- 3");
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, window.CellCentre(2, 2));
  QApplication::processEvents();
  EXPECT_EQ(FilledCells(window.Grid()), "46=-3");
  EXPECT_EQ(view.currentIndex(), window.Index(2, 2));
  // A click on the few pixels of a header cell inside the window leaves the cursor.
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(window.Index(3, 0)).center());
  EXPECT_EQ(view.currentIndex(), window.Index(2, 2));
}

// Through the window system, as a real click comes: that is what makes a context menu.
void RightClick(const ShownWindow& window, QPoint in_window) {
  QTest::mousePress(window->windowHandle(), Qt::RightButton, {}, in_window);
  QTest::mouseRelease(window->windowHandle(), Qt::RightButton, {}, in_window);
  QApplication::processEvents();
}

TEST_F(BoardKeys, RightButtonOverAnOpenEditorCommitsThenCalculatesWithoutAMenu) {
  ShownWindow window(kBoard);
  QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("按钮2")), Qt::LeftButton);
  const std::string loaded = FilledCells(window.Grid());
  window.View().setFocus();
  // Row 1, column 3 is empty in the puzzle; the solution has a 4 there.
  Play(window, "Right Right Enter 4");
  ASSERT_NE(OpenEditor(window.View()), nullptr);
  RightClick(window, CellInWindow(1, 3).center());
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_TRUE(window->findChildren<QMenu*>().isEmpty());
  EXPECT_EQ(OpenEditor(window.View()), nullptr);
  EXPECT_EQ(BoardText(window.Grid()),
            "5 3 4 6 7 8 9 1 2 / 6 7 2 1 9 5 3 4 8 / 1 9 8 3 4 2 5 6 7 / "
            "8 5 9 7 6 1 4 2 3 / 4 2 6 8 5 3 7 9 1 / 7 1 3 9 2 4 8 5 6 / "
            "9 6 1 5 3 7 2 8 4 / 2 8 7 4 1 9 6 3 5 / 3 4 5 2 8 6 1 7 9");
  // Two steps: the calculation, then the committed edit.
  Play(window, "C-Z");
  EXPECT_EQ(window.Grid().GetCellText(1, 3), "4");
  EXPECT_EQ(window.Grid().GetCellText(1, 4), "");
  Play(window, "C-Z");
  EXPECT_EQ(FilledCells(window.Grid()), loaded);
}

TEST_F(BoardKeys, UndoAndRedoCrossCalculationsAndLoads) {
  ShownWindow window(kBoard);
  QtMainWindow& main = *window.get();
  Play(window, "1");
  QTest::mouseClick(main.findChild<QPushButton*>(QStringLiteral("按钮2")), Qt::LeftButton);
  const std::string loaded = FilledCells(window.Grid());
  // Loading the same puzzle again changes nothing, so it is no step.
  QTest::mouseClick(main.findChild<QPushButton*>(QStringLiteral("按钮2")), Qt::LeftButton);
  RightClick(window, CellInWindow(5, 5).center());
  const std::string solved = FilledCells(window.Grid());
  ASSERT_NE(solved, loaded);
  // A calculation without solution leaves the texts, and adds no step: a 5 beside the 5.
  window.View().setFocus();
  Play(window, "C-Home Right Right 5");
  const std::string contradictory = FilledCells(window.Grid());
  QTest::mouseClick(main.findChild<QPushButton*>(QStringLiteral("按钮1")), Qt::LeftButton);
  EXPECT_EQ(FilledCells(window.Grid()), contradictory);

  window.View().setFocus();
  Play(window, "C-Z");
  EXPECT_EQ(FilledCells(window.Grid()), solved);
  Play(window, "C-Z");
  EXPECT_EQ(FilledCells(window.Grid()), loaded);
  Play(window, "C-Z");
  EXPECT_EQ(FilledCells(window.Grid()), "11=1");
  Play(window, "C-Y C-Y");
  EXPECT_EQ(FilledCells(window.Grid()), solved);
  // The undo keys work while a button has the focus too.
  main.findChild<QPushButton*>(QStringLiteral("按钮1"))->setFocus();
  Play(window, "C-Z");
  EXPECT_EQ(FilledCells(window.Grid()), loaded);
}

}  // namespace
