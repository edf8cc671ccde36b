// Puzzles in and out through the toolkit: Ctrl+V of every layout, of a short text and of junk,
// Ctrl+C of a cell and of the board, drops of a text and of a file, each change one undo step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cstdio>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <string>

#include "platform/qt/notice_label.h"
#include "tests/board_window/grid_texts.h"
#include "tests/qt/shown_window.h"
#include "tests/support/child_process.h"
#include "tests/support/shared_boards.h"

namespace shudu {
namespace {

const std::string kLine(kSeventeenGivens[1].puzzle);
constexpr std::string_view kSolutionLine = kSeventeenGivens[1].solution;

// kLine in rows of nine: each cell as given or as empty, cells joined by separator.
std::string Rows(char empty, const std::string& separator, const std::string& line_end) {
  std::string rows;
  for (int row = 0; row < 9; ++row) {
    for (int column = 0; column < 9; ++column) {
      if (column > 0) rows += separator;
      const char c = kLine[row * 9 + column];
      rows += c == '.' ? empty : c;
    }
    rows += line_end;
  }
  return rows;
}

// Simple Sudoku's boxed grid.
std::string Boxed() {
  std::string boxed = "*-----------*\n";
  for (int row = 0; row < 9; ++row) {
    if (row == 3 || row == 6) boxed += "|---+---+---|\n";
    for (int column = 0; column < 9; ++column) {
      if (column % 3 == 0) boxed += '|';
      boxed += kLine[row * 9 + column];
    }
    boxed += "|\n";
  }
  return boxed + "*-----------*\n";
}

void Key(const ShownWindow& window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  QWidget* focus = QApplication::focusWidget();
  QTest::keyClick(focus ? focus : window->focusWidget(), key, modifiers);
  QApplication::processEvents();
}

void Paste(const ShownWindow& window, const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
  Key(window, Qt::Key_V, Qt::ControlModifier);
}

TEST(BoardExchange, PastesAPuzzleInEveryLayoutAsOneStep) {
  const struct {
    const char* name;
    std::string text;
  } layouts[] = {
      {"81-character line", std::string(kLine) + "\n"},
      {"zeros and a comment", kLine.substr(0, 1) + "0" + kLine.substr(2) + "  # top95, 1\n"},
      {".sdk", "#A header\n" + Rows('.', "", "\n")},
      {".ss", Boxed()},
      {"spaced rows", Rows('0', " ", "\n")},
      {"tab-separated rows", Rows('0', "\t", "\n")},
      {"comma rows, CR LF", Rows('0', ",", "\r\n")},
      {"comma rows, LF", Rows('0', ",", "\n")},
      {"with a byte-order mark", "\xEF\xBB\xBF" + std::string(kLine)},
  };
  for (const auto& layout : layouts) {
    ShownWindow window;
    window.Grid().SetCellText(5, 5, "x");
    Paste(window, layout.text);
    EXPECT_EQ(BoardText(window.Grid()), BoardOf(kLine)) << layout.name;
    EXPECT_FALSE(window->Notice().isVisible()) << layout.name;
    Key(window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window.Grid().GetCellText(5, 5), "x") << layout.name;
    EXPECT_EQ(window.Grid().GetCellText(1, 1), "") << layout.name;
  }
}

TEST(BoardExchange, PastesAShortTextIntoTheCurrentCellAndRefusesJunk) {
  ShownWindow window;
  Key(window, Qt::Key_Right);
  Paste(window, "1,4,9\n");
  EXPECT_EQ(window.Grid().GetCellText(1, 2), "1,4,9");
  const std::string before = BoardText(window.Grid());

  Paste(window, "this is no puzzle, and longer than a cell");
  EXPECT_EQ(BoardText(window.Grid()), before);
  EXPECT_TRUE(window->Notice().isVisible());
  EXPECT_EQ(window->Notice().text(), QStringLiteral("不是数独"));

  Key(window, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(window.Grid().GetCellText(1, 2), "") << "the refused paste was no step";
}

TEST(BoardExchange, InsideAnOpenEditorCtrlVIsTheEditorsPaste) {
  ShownWindow window;
  Key(window, Qt::Key_F2);
  auto* editor = QApplication::focusWidget();
  ASSERT_TRUE(qobject_cast<QLineEdit*>(editor));
  Paste(window, kLine);
  EXPECT_EQ(static_cast<QLineEdit*>(editor)->text(), QString::fromLatin1(kLine));
  EXPECT_EQ(window.Grid().GetCellText(1, 2), "") << "the board is untouched";
  Key(window, Qt::Key_Escape);
  EXPECT_EQ(window.Grid().GetCellText(1, 1), "");
}

TEST(BoardExchange, CopiesACellOrTheSolvedBoardAsSudokuSolvePrintsIt) {
  ShownWindow window;
  Paste(window, kLine);
  QTest::mouseRelease(window.View().viewport(), Qt::RightButton, {}, window.CellCentre(5, 5));
  window.View().setFocus();
  Key(window, Qt::Key_Home, Qt::ControlModifier);
  Key(window, Qt::Key_Right);
  Key(window, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1"));

  Key(window, Qt::Key_A, Qt::ControlModifier);
  Key(window, Qt::Key_C, Qt::ControlModifier);
  ChildOptions options;
  options.in = InputText(kLine + "\n");
  const ChildEnd solve = RunProgram({SUDOKU_SOLVE}, options);
  ASSERT_EQ(solve.status, 0) << solve.err;
  const QString solved = QString::fromStdString(solve.out).trimmed();
  EXPECT_EQ(solved, QString::fromLatin1(kSolutionLine));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), solved);
}

// A drop as a file manager or a browser makes it: enter, then drop, on the board, the source
// offering both a copy and a move and proposing the move. The window only reads what is
// dropped: it takes a copy, always, so that the source deletes nothing.
bool Drop(const ShownWindow& window, QMimeData& data) {
  QWidget* target = window.View().viewport();
  const QPoint at = window.CellCentre(5, 5);
  const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
  QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
  enter.setDropAction(Qt::MoveAction);
  QApplication::sendEvent(target, &enter);
  if (!enter.isAccepted()) return false;
  EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
  QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
  move.setDropAction(Qt::MoveAction);
  QApplication::sendEvent(target, &move);
  EXPECT_EQ(move.dropAction(), Qt::CopyAction);
  QDropEvent drop(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
  drop.setDropAction(Qt::MoveAction);
  QApplication::sendEvent(target, &drop);
  EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
  return drop.isAccepted();
}

TEST(BoardExchange, ADroppedTextOrFileLoadsLikeAPasteAndIsACopy) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QFile file(folder.filePath(QStringLiteral("puzzle.sdk")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray::fromStdString(Rows('.', "", "\n")));
  file.close();

  ShownWindow window;
  QMimeData file_data;
  file_data.setUrls({QUrl::fromLocalFile(file.fileName())});
  file_data.setText(file.fileName());
  ASSERT_TRUE(Drop(window, file_data));
  EXPECT_EQ(BoardText(window.Grid()), BoardOf(kLine));

  QMimeData text_data;
  text_data.setText(QStringLiteral("7"));
  ASSERT_TRUE(Drop(window, text_data));
  EXPECT_EQ(window.Grid().GetCellText(1, 1), "7");

  // Refused, and still a copy.
  QMimeData junk;
  junk.setText(QStringLiteral("this is no puzzle, and longer than a cell"));
  ASSERT_TRUE(Drop(window, junk));
  EXPECT_EQ(window->Notice().text(), QStringLiteral("不是数独"));

  QMimeData missing;
  missing.setUrls({QUrl::fromLocalFile(folder.filePath(QStringLiteral("none.sdk")))});
  ASSERT_TRUE(Drop(window, missing));
  EXPECT_EQ(window->Notice().text(), QStringLiteral("无法读取"));

  // A source that would only move what it offers is refused: the window never takes it away.
  QMimeData moved;
  moved.setText(QStringLiteral("5"));
  QDragEnterEvent enter(window.CellCentre(5, 5), Qt::MoveAction, &moved, Qt::LeftButton,
                        Qt::NoModifier);
  QApplication::sendEvent(window.View().viewport(), &enter);
  EXPECT_FALSE(enter.isAccepted());

  window.View().setFocus();
  Key(window, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(BoardText(window.Grid()), BoardOf(kLine));
  Key(window, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(window.Grid().GetCellText(1, 1), "");
}

// A file name is bytes: one that is no valid UTF-8 still opens, dropped as a file manager
// sends it (percent-encoded in its URL).
TEST(BoardExchange, ADroppedFileWhoseNameIsNoUtf8Opens) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QByteArray name = QFile::encodeName(folder.path()) + "/puzzle-\xff\xfe.sdk";
  FILE* out = std::fopen(name.constData(), "wb");
  ASSERT_NE(out, nullptr);
  const std::string rows = Rows('.', "", "\n");
  std::fwrite(rows.data(), 1, rows.size(), out);
  std::fclose(out);

  ShownWindow window;
  QMimeData data;
  data.setData(QStringLiteral("text/uri-list"),
               "file://" + name.toPercentEncoding("/") + "\r\n");
  ASSERT_TRUE(Drop(window, data));
  EXPECT_EQ(BoardText(window.Grid()), BoardOf(kLine));
  EXPECT_FALSE(window->Notice().isVisible());
}

// An empty clipboard, or one holding only an image, pastes nothing and says nothing.
TEST(BoardExchange, AnImageOrAnEmptyClipboardPastesNothing) {
  ShownWindow window;
  window.Grid().SetCellText(1, 1, "5");
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QGuiApplication::clipboard()->setImage(image);
  Key(window, Qt::Key_V, Qt::ControlModifier);
  QGuiApplication::clipboard()->clear();
  Key(window, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(window.Grid().GetCellText(1, 1), "5");
  EXPECT_FALSE(window->Notice().isVisible());
}

}  // namespace
}  // namespace shudu
