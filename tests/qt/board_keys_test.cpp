// Entering and correcting a board from the keyboard through Qt: real key events to whatever
// widget has the focus, as a user's keys would go. The rules themselves are the fake window's
// tables (board_rules_test.cpp); these check that Qt's editor, focus chain and shortcuts carry
// them out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <string>
#include <string_view>

#include <QClipboard>

#include "tests/board_window/grid_texts.h"
#include "tests/qt/shown_window.h"
#include "tests/support/shared_boards.h"

namespace shudu {
namespace {

constexpr const char* kPuzzle = kClassic.puzzle.data();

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
               {"A", Qt::Key_A},           {"Z", Qt::Key_Z},           {"Y", Qt::Key_Y},
               {"V", Qt::Key_V}};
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

TEST(BoardKeys, QtsEditorAndShortcutsCarryOutTheRules) {
  const KeyCase cases[] = {
      {"digit, arrow, digit", "4 Right 7", "11=4 12=7", 1, 2},
      {"the keypad's digits", "KP7", "11=7", 1, 1},
      {"Ctrl+A, Delete clears the board", "1 C-End 2 C-A Del", "", 9, 9},
      {"Ctrl+A, then a move: Delete empties one cell", "1 Right 2 C-A C-End Del", "11=1 12=2",
       9, 9},
      {"any other character starts an edit", "x y Enter", "11=xy", 1, 1},
      {"F2 selects the text: typing replaces it", "7 F2 8 Enter", "11=8", 1, 1},
      {"Left inside an edit moves the text cursor", "Right F2 a b Left Left c Enter", "12=cab",
       1, 2},
      {"Left at the start of an edit moves on", "Right F2 a b Left Left Left 3", "11=3 12=ab",
       1, 1},
      {"Up and Down commit and move", "Down F2 a Up F2 b Down Down", "11=b 21=a", 3, 1},
      {"Esc cancels an edit", "5 Enter 7 Esc", "11=5", 1, 1},
      {"undo, then redo both ways", "1 Right 2 C-Z C-Z C-S-Z C-Y", "11=1 12=2", 1, 2},
      {"Ctrl+Z inside an editor is the editor's", "7 Enter x C-Z Enter", "11=7", 1, 1},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    ShownWindow window;
    Play(window, c.keys);
    EXPECT_EQ(FilledCells(window.Grid()), c.texts) << c.keys;
    EXPECT_EQ(window.View().currentIndex(), window.Index(c.row, c.column)) << c.keys;
    EXPECT_EQ(OpenEditor(window.View()), nullptr) << c.keys;
    EXPECT_EQ(KeyboardTarget(window), &window.View()) << c.keys;
  }
}

// Tab in the editor keeps the edit and then leaves the board, as Tab does there: to 读取, then
// 计算, then back to the board.
TEST(BoardKeys, TabInTheEditorKeepsTheEditAndGoesToTheHiddenButtons) {
  ShownWindow window;
  Play(window, "F2 4 Tab");
  EXPECT_EQ(window.Grid().GetCellText(1, 1), "4");
  EXPECT_EQ(OpenEditor(window.View()), nullptr);
  EXPECT_EQ(KeyboardTarget(window)->objectName(), QStringLiteral("按钮2"));
  Play(window, "Tab");
  EXPECT_EQ(KeyboardTarget(window)->objectName(), QStringLiteral("按钮1"));
  Play(window, "Tab");
  EXPECT_EQ(KeyboardTarget(window), &window.View());
  EXPECT_EQ(window.View().currentIndex(), window.Index(1, 1));
}

TEST(BoardKeys, StartsOnRowOneColumnOneWithTheFocusInTheGrid) {
  ShownWindow window;
  EXPECT_EQ(window.View().currentIndex(), window.Index(1, 1));
  EXPECT_EQ(QApplication::focusWidget(), &window.View());
}

TEST(BoardKeys, DoubleClickOpensTheEditorAndAClickElsewhereCommits) {
  ShownWindow window;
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

// The right button over an open editor: the edit is kept, then the board is solved, with no
// context menu; neither the current cell nor the selection moves.
TEST(BoardKeys, RightButtonOverAnOpenEditorCommitsThenCalculatesWithoutAMenu) {
  ShownWindow window;
  FillBoard(window.Grid(), kPuzzle);
  const std::string loaded = FilledCells(window.Grid());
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
  // A right click elsewhere moves nothing either.
  RightClick(window, CellInWindow(7, 7).center());
  EXPECT_EQ(window.View().currentIndex(), window.Index(1, 3));
  EXPECT_EQ(window->Selection(), (CellRange{1, 3, 1, 3}));
  // Two steps: the calculation, then the committed edit.
  Play(window, "C-Z");
  EXPECT_EQ(window.Grid().GetCellText(1, 3), "4");
  EXPECT_EQ(window.Grid().GetCellText(1, 4), "");
  Play(window, "C-Z");
  EXPECT_EQ(FilledCells(window.Grid()), loaded);
}

// The undo keys are the window's: they work while a button has the focus too.
TEST(BoardKeys, UndoWorksWhileAButtonHasTheFocus) {
  ShownWindow window;
  Play(window, "1");
  QGuiApplication::clipboard()->setText(QString::fromLatin1(kPuzzle));
  Play(window, "C-V");
  ASSERT_EQ(BoardText(window.Grid()), BoardOf(kPuzzle));
  window->findChild<QPushButton*>(QStringLiteral("按钮1"))->setFocus();
  Play(window, "C-Z");
  EXPECT_EQ(FilledCells(window.Grid()), "11=1");
  Play(window, "C-Y");
  EXPECT_EQ(BoardText(window.Grid()), BoardOf(kPuzzle));
}

}  // namespace
}  // namespace shudu
