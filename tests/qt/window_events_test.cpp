// The window's events reach the program's handlers, the real commands work through them, the
// notice comes and goes, and closing the window ends the event loop.
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <string>
#include <vector>

#include "board_window/board_view.h"
#include "board_window/main_window.h"
#include "platform/qt/notice_label.h"
#include "tests/board_window/solver_fixture.h"
#include "tests/qt/shown_window.h"

namespace {

// What the handlers saw: one line per event, and whether a notice was still up meanwhile.
struct Recorded {
  std::vector<std::string> events;
  bool notice_visible_in_handler = false;
};
Recorded g_recorded;

bool NoticeUp(Window& window) {
  return static_cast<QtMainWindow&>(window).Notice().isVisible();
}
void RecordButton1(Window& window) {
  g_recorded.events.push_back("button1");
  g_recorded.notice_visible_in_handler |= NoticeUp(window);
}
void RecordButton2(Window& window) {
  g_recorded.events.push_back("button2");
  g_recorded.notice_visible_in_handler |= NoticeUp(window);
}
void RecordRightUp(Window& window, int button, int x, int y) {
  g_recorded.events.push_back("right " + std::to_string(button) + " " + std::to_string(x) + " " +
                              std::to_string(y));
  g_recorded.notice_visible_in_handler |= NoticeUp(window);
}
const WindowEvents kRecording{.button1_clicked = RecordButton1,
                              .button2_clicked = RecordButton2,
                              .grid_right_button_up = RecordRightUp};

class WindowEventsTest : public testing::Test {
 protected:
  void SetUp() override { g_recorded = {}; }
};

QPushButton* Button(QtMainWindow* window, const char* name) {
  return window->findChild<QPushButton*>(QString::fromUtf8(name));
}

TEST_F(WindowEventsTest, EachControlReachesItsHandler) {
  ShownWindow window(kRecording);
  QTest::mouseClick(Button(window.get(), "按钮1"), Qt::LeftButton);
  QTest::mouseClick(Button(window.get(), "按钮2"), Qt::LeftButton);
  const QPoint at = window.CellCentre(3, 4);
  QTest::mouseRelease(window.View().viewport(), Qt::RightButton, {}, at);
  // A left release over the grid is no command.
  QTest::mouseClick(window.View().viewport(), Qt::LeftButton, {}, at);
  const std::string right =
      "right " + std::to_string(int(Qt::RightButton)) + " " + std::to_string(at.x()) + " " +
      std::to_string(at.y());
  EXPECT_EQ(g_recorded.events, (std::vector<std::string>{"button1", "button2", right}));
}

TEST_F(WindowEventsTest, TheGridStillHandlesTheRightButtonItself) {
  ShownWindow window(kRecording);
  QTest::mousePress(window.View().viewport(), Qt::RightButton, {}, window.CellCentre(7, 2));
  QTest::mouseRelease(window.View().viewport(), Qt::RightButton, {}, window.CellCentre(7, 2));
  EXPECT_EQ(g_recorded.events.size(), 1u);
  EXPECT_EQ(window.View().currentIndex(), window.Index(7, 2));
}

TEST_F(WindowEventsTest, ANoticeShowsOverTheBoardAndGoesWhenACommandStarts) {
  ShownWindow window(kRecording);
  NoticeLabel& notice = window->Notice();
  for (int command = 0; command < 3; ++command) {
    window->ShowNotice("无解");
    ASSERT_TRUE(notice.isVisible());
    EXPECT_EQ(notice.text(), QStringLiteral("无解"));
    EXPECT_TRUE(window->rect().contains(notice.geometry()));
    if (command == 0) QTest::mouseClick(Button(window.get(), "按钮1"), Qt::LeftButton);
    if (command == 1) QTest::mouseClick(Button(window.get(), "按钮2"), Qt::LeftButton);
    if (command == 2) {
      QTest::mouseRelease(window.View().viewport(), Qt::RightButton, {},
                          window.CellCentre(5, 5));
    }
    EXPECT_FALSE(notice.isVisible()) << "command " << command;
  }
  EXPECT_EQ(g_recorded.events.size(), 3u);
  EXPECT_FALSE(g_recorded.notice_visible_in_handler);
}

TEST_F(WindowEventsTest, ANoticeGoesByItself) {
  ShownWindow window(kRecording);
  window->ShowNotice("无解");
  EXPECT_TRUE(window->Notice().isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window->Notice().isVisible(); },
                              3 * NoticeLabel::kShownMilliseconds));
}

// The real commands, with a solver of their own.
class CommandsTest : public WithSolver {};

void SetUpOnly(Window& window) { SetUpBoard(window.Grid()); }
const WindowEvents kCommands{.created = SetUpOnly,
                             .button1_clicked = WithSolver::CalculateCommand,
                             .button2_clicked = OnReadClicked,
                             .grid_right_button_up = WithSolver::RightButtonUpCommand};

// Rows of a puzzle, "0" for empty, as the puzzle file holds them; and its solution.
const char* const kPuzzle[9] = {
    "5,3,0,0,7,0,0,0,0", "6,0,0,1,9,5,0,0,0", "0,9,8,0,0,0,0,6,0",
    "8,0,0,0,6,0,0,0,3", "4,0,0,8,0,3,0,0,1", "7,0,0,0,2,0,0,0,6",
    "0,6,0,0,0,0,2,8,0", "0,0,0,4,1,9,0,0,5", "0,0,0,0,8,0,0,7,9"};
const char* const kSolution[9] = {"534678912", "672195348", "198342567",
                                  "859761423", "426853791", "713924856",
                                  "961537284", "287419635", "345286179"};

TEST_F(CommandsTest, ReadLoadsThePuzzleFileBesideTheProgram) {
  // The test program's folder is its own, so the file bothers no other program.
  QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/数独.txt"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  for (const char* row : kPuzzle) file.write(QByteArray(row) + "\r\n");
  file.close();

  ShownWindow window(kCommands);
  QTest::mouseClick(Button(window.get(), "按钮2"), Qt::LeftButton);
  file.remove();
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      const char given = kPuzzle[row - 1][2 * (column - 1)];
      const std::string expected = given == '0' ? "" : std::string(1, given);
      EXPECT_EQ(window.Grid().GetCellText(row, column), expected) << row << "," << column;
    }
  }
  // Restyled after loading: still blue and centred.
  EXPECT_EQ(window.Grid().Look(1, 1).text_colour, (Rgb{0, 0, 255}));
}

TEST_F(CommandsTest, RightButtonAndButton1SolveTheBoardInTheGrid) {
  for (int way = 0; way < 2; ++way) {
    ShownWindow window(kCommands);
    for (int row = 1; row <= 9; ++row) {
      for (int column = 1; column <= 9; ++column) {
        const char given = kPuzzle[row - 1][2 * (column - 1)];
        if (given != '0') window.Grid().SetCellText(row, column, std::string(1, given));
      }
    }
    if (way == 0) {
      QTest::mouseRelease(window.View().viewport(), Qt::RightButton, {},
                          window.CellCentre(9, 9));
    } else {
      QTest::mouseClick(Button(window.get(), "按钮1"), Qt::LeftButton);
    }
    for (int row = 1; row <= 9; ++row) {
      for (int column = 1; column <= 9; ++column) {
        EXPECT_EQ(window.Grid().GetCellText(row, column),
                  std::string(1, kSolution[row - 1][column - 1]))
            << "way " << way << " cell " << row << "," << column;
      }
    }
  }
}

TEST_F(CommandsTest, ClosingTheWindowEndsTheEventLoop) {
  ShownWindow window(kCommands);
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
