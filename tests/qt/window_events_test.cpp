// The Qt backend as a translator: each native event reaches the program as the right call, and
// nothing else happens; the primitives the program calls do what they say. The real commands
// run through it too, and closing the window ends the event loop.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <string>
#include <vector>

#include "platform/qt/key_translation.h"
#include "platform/qt/notice_label.h"
#include "tests/qt/shown_window.h"
#include "tests/support/shared_boards.h"

namespace shudu {
namespace {

const char* KeyName(Key key) {
  static const char* const names[] = {
      "Up",  "Down",   "Left",  "Right", "Home",   "End",    "PageUp",    "PageDown", "Tab",
      "Backtab", "Enter", "Escape", "F2", "Delete", "Backspace", "Space", "Undo", "Redo",
      "Copy", "Paste", "SelectAll", "Other", "NextStep", "Rate"};
  return names[static_cast<int>(key)];
}

std::string Describe(const KeyPress& key) {
  std::string text = KeyName(key.key);
  if (key.shift) text += " shift";
  if (key.control) text += " control";
  if (!key.text.empty() && static_cast<unsigned char>(key.text[0]) >= 0x20) {
    text += " '" + key.text + "'";
  }
  return text;
}

std::string Cell(CellPosition cell) {
  return std::to_string(cell.row) + "," + std::to_string(cell.column);
}

// Every call the window makes, one line each; the keys count as taken.
class Recording final : public WindowEvents {
 public:
  void Created(Window&) override { events.push_back("created"); }
  void CalculateClicked(Window&) override { events.push_back("calculate"); }
  void ReadClicked(Window&) override { events.push_back("read"); }
  void GridRightButtonUp(Window&, int button, int x, int y) override {
    events.push_back("right " + std::to_string(button) + " " + std::to_string(x) + " " +
                     std::to_string(y));
  }
  bool KeyPressed(Window&, const KeyPress& key) override {
    // The modifier keys themselves, which QTest presses around a key, type nothing.
    if (key.key == Key::kOther && key.text.empty()) return false;
    events.push_back("key " + Describe(key));
    return true;
  }
  bool EditorKeyPressed(Window&, const KeyPress& key, EditorState) override {
    if (key.key == Key::kOther && key.text.empty()) return false;
    events.push_back("editor key " + Describe(key));
    return false;
  }
  void EditorLeft(Window&) override { events.push_back("editor left"); }
  void CellPressed(Window&, CellPosition cell, bool shift) override {
    events.push_back("press " + Cell(cell) + (shift ? " shift" : ""));
  }
  void CellDraggedTo(Window&, CellPosition cell) override {
    events.push_back("drag " + Cell(cell));
  }
  void CellDoubleClicked(Window&, CellPosition cell) override {
    events.push_back("double " + Cell(cell));
  }
  void TextDropped(Window&, const std::string& text) override {
    events.push_back("text " + text);
  }
  void FileDropped(Window&, const std::string& path) override {
    events.push_back("file " + path);
  }
  void TimerFired(Window&) override { events.push_back("timer"); }

  std::vector<std::string> events;
};

QPushButton* Button(QtMainWindow* window, const char* name) {
  return window->findChild<QPushButton*>(QString::fromUtf8(name));
}

TEST(QtBackend, EachControlAndTheMouseReachTheirEvents) {
  Recording recording;
  ShownWindow window(recording);
  QtGridView& view = window.View();
  recording.events.clear();
  QTest::mouseClick(Button(window.get(), "按钮1"), Qt::LeftButton);
  QTest::mouseClick(Button(window.get(), "按钮2"), Qt::LeftButton);
  const QPoint at = window.CellCentre(3, 4);
  // The right button: its press is nothing, its release over the grid is the event.
  QTest::mousePress(view.viewport(), Qt::RightButton, {}, at);
  QTest::mouseRelease(view.viewport(), Qt::RightButton, {}, at);
  QTest::mousePress(view.viewport(), Qt::LeftButton, {}, window.CellCentre(2, 2));
  QTest::mouseMove(view.viewport(), window.CellCentre(2, 5));
  QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, window.CellCentre(2, 5));
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, window.CellCentre(6, 1));
  QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, window.CellCentre(7, 8));
  // A click on a header cell's few visible pixels is none.
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                    view.visualRect(window.Index(4, 0)).bottomRight() - QPoint(2, 2));
  const std::string right = "right " + std::to_string(int(Qt::RightButton)) + " " +
                            std::to_string(at.x()) + " " + std::to_string(at.y());
  EXPECT_EQ(recording.events,
            (std::vector<std::string>{"calculate", "read", right, "press 2,2", "drag 2,5",
                                      "press 6,1 shift", "double 7,8"}));
}

// As a push button counts a release only over itself: a right button pressed on the board and
// released outside the window calculates nothing; released over the header strips, it does.
TEST(QtBackend, TheRightButtonCountsOnlyWhenReleasedOverTheGrid) {
  Recording recording;
  ShownWindow window(recording);
  QtGridView& view = window.View();
  recording.events.clear();
  const QPoint outside = view.viewport()->mapFrom(window.get(), QPoint(600, 300));
  const QPoint header_strip = view.viewport()->mapFrom(window.get(), QPoint(2, 300));
  QTest::mousePress(view.viewport(), Qt::RightButton, {}, window.CellCentre(5, 5));
  QTest::mouseRelease(view.viewport(), Qt::RightButton, {}, outside);
  EXPECT_TRUE(recording.events.empty());
  QTest::mousePress(view.viewport(), Qt::RightButton, {}, window.CellCentre(5, 5));
  QTest::mouseRelease(view.viewport(), Qt::RightButton, {}, header_strip);
  ASSERT_EQ(recording.events.size(), 1u);
  EXPECT_TRUE(recording.events[0].starts_with("right ")) << recording.events[0];
}

TEST(QtBackend, KeysReachTheProgramAsItsKeys) {
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* event;
  } cases[] = {
      {Qt::Key_Up, {}, "key Up"},
      {Qt::Key_Right, Qt::ShiftModifier, "key Right shift"},
      {Qt::Key_Home, Qt::ControlModifier, "key Home control"},
      {Qt::Key_End, {}, "key End"},
      {Qt::Key_PageUp, {}, "key PageUp"},
      {Qt::Key_PageDown, {}, "key PageDown"},
      {Qt::Key_F2, {}, "key F2"},
      {Qt::Key_Return, {}, "key Enter"},
      {Qt::Key_Enter, Qt::KeypadModifier, "key Enter"},
      {Qt::Key_Delete, {}, "key Delete"},
      {Qt::Key_Backspace, {}, "key Backspace"},
      {Qt::Key_Space, {}, "key Space ' '"},
      {Qt::Key_Escape, {}, "key Escape"},
      {Qt::Key_Tab, {}, "key Tab"},
      {Qt::Key_Backtab, Qt::ShiftModifier, "key Backtab"},
      {Qt::Key_5, {}, "key Other '5'"},
      {Qt::Key_7, Qt::KeypadModifier, "key Other '7'"},
      {Qt::Key_X, Qt::ShiftModifier, "key Other shift 'x'"},
      {Qt::Key_Z, Qt::ControlModifier, "key Undo"},
      {Qt::Key_Y, Qt::ControlModifier, "key Redo"},
      {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "key Redo"},
      {Qt::Key_C, Qt::ControlModifier, "key Copy"},
      {Qt::Key_V, Qt::ControlModifier, "key Paste"},
      {Qt::Key_A, Qt::ControlModifier, "key SelectAll"},
      {Qt::Key_H, Qt::ControlModifier, "key NextStep"},
      {Qt::Key_R, Qt::ControlModifier, "key Rate"},
  };
  for (const auto& c : cases) {
    Recording recording;
    ShownWindow window(recording);
    window.View().setFocus();
    recording.events.clear();
    QTest::keyClick(&window.View(), c.key, c.modifiers);
    EXPECT_EQ(recording.events, std::vector<std::string>{c.event}) << c.event;
  }
}

TEST(QtBackend, TheEditorsKeysGoToTheProgramFirstAndItsTextWhenItLosesTheFocus) {
  Recording recording;
  ShownWindow window(recording);
  window->ShowCursor({3, 3}, {3, 3, 3, 3});
  window->OpenEditor("ab", false);
  ASSERT_TRUE(window->IsEditing());
  QWidget* editor = QApplication::focusWidget();
  ASSERT_TRUE(qobject_cast<QLineEdit*>(editor));
  recording.events.clear();
  // Letters are the editor's own; the keys that may end an edit ask the program, which here
  // leaves each to the editor, and none of them reaches the board as a key.
  QTest::keyClicks(editor, "c");
  for (Qt::Key key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Return}) QTest::keyClick(editor, key);
  EXPECT_EQ(recording.events, (std::vector<std::string>{"editor key Left", "editor key Up",
                                                        "editor key Enter"}));
  // Qt's own end of an edit, when something else takes the focus, is the program's to keep.
  recording.events.clear();
  ASSERT_TRUE(window->IsEditing());
  Button(window.get(), "按钮1")->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(recording.events, std::vector<std::string>{"editor left"});
  EXPECT_EQ(window.Grid().GetCellText(3, 3), "") << "the backend writes no text itself";
  // The program's CloseEditor gives the text.
  window->OpenEditor("xy", true);
  QTest::keyClicks(QApplication::focusWidget(), "z");
  EXPECT_EQ(window->CloseEditor(), "z");
  EXPECT_FALSE(window->IsEditing());
}

TEST(QtBackend, ClipboardNoticeAndTimerPrimitives) {
  Recording recording;
  ShownWindow window(recording);
  window->SetClipboardText("1,4,9");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1,4,9"));
  EXPECT_EQ(window->ClipboardText(), "1,4,9");
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::red);
  QGuiApplication::clipboard()->setImage(image);
  EXPECT_EQ(window->ClipboardText(), "") << "an image is no text";

  NoticeLabel& notice = window->Notice();
  window->ShowNotice("无解");
  ASSERT_TRUE(notice.isVisible());
  EXPECT_EQ(notice.text(), QStringLiteral("无解"));
  EXPECT_TRUE(window->rect().contains(notice.geometry()));
  window->HideNotice();
  EXPECT_FALSE(notice.isVisible());

  recording.events.clear();
  window->StartTimer(10);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !recording.events.empty(); }, 5000));
  EXPECT_EQ(recording.events, std::vector<std::string>{"timer"});
}

// The real commands through the real rules.
TEST(QtBackend, ReadLoadsThePuzzleFileBesideTheProgram) {
  const std::vector<std::string> rows = CommaRows(kClassic.puzzle);
  // The test program's folder is its own, so the file bothers no other program.
  QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/数独.txt"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  for (const std::string& row : rows) file.write(QByteArray::fromStdString(row) + "\r\n");
  file.close();

  ShownWindow window;
  QTest::mouseClick(Button(window.get(), "按钮2"), Qt::LeftButton);
  file.remove();
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      const char given = rows[row - 1][2 * (column - 1)];
      const std::string expected = given == '0' ? "" : std::string(1, given);
      EXPECT_EQ(window.Grid().GetCellText(row, column), expected) << row << "," << column;
    }
  }
  // Restyled after loading: still blue and centred.
  EXPECT_EQ(window.Grid().Look(1, 1).text_colour, (Rgb{0, 0, 255}));
  // Calculating by the button, then by the right button: the solution, a notice when none.
  QTest::mouseClick(Button(window.get(), "按钮1"), Qt::LeftButton);
  EXPECT_EQ(window.Grid().GetCellText(1, 3), "4");
  window.Grid().SetCellText(1, 3, "5");
  QTest::mouseRelease(window.View().viewport(), Qt::RightButton, {}, window.CellCentre(9, 9));
  EXPECT_TRUE(window->Notice().isVisible());
  EXPECT_EQ(window->Notice().text(), QStringLiteral("无解：第1行有两个5"));
  // It goes by itself.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window->Notice().isVisible(); }, 10000));
}

TEST(QtBackend, ClosingTheWindowEndsTheEventLoop) {
  ShownWindow window;
  bool stuck = false;
  QTimer::singleShot(0, window.get(), [&] { QTest::keyClick(&window.View(), Qt::Key_Escape); });
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&] {
    stuck = true;
    QCoreApplication::quit();
  });
  guard.start(10000);
  RunEventLoop();
  EXPECT_FALSE(stuck);
  EXPECT_EQ(window.get(), nullptr) << "the closed window is destroyed by the time the loop ends";
}

}  // namespace
}  // namespace shudu
