// The real program as a child process. Offscreen nobody can close its window, so the test
// only sees it start and run; closing it is the end-to-end test's part, under Xvfb.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace {

TEST(SudokuProgram, EndsWithStatus255WhenThereIsNoDisplay) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  QProcess program;
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(SUDOKU_PROGRAM), {});
  ASSERT_TRUE(program.waitForFinished(60000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 255);
  const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
  EXPECT_TRUE(errors.contains(QStringLiteral("sudoku: fatal error: "))) << errors.toStdString();
}

TEST(SudokuProgram, RunsHeadlessWithoutComplaint) {
  QProcess program;
  program.start(QStringLiteral(SUDOKU_PROGRAM), {});
  ASSERT_TRUE(program.waitForStarted());
  // Long enough for the whole fade-in: it must neither end nor print a word.
  EXPECT_FALSE(program.waitForFinished(1500)) << "ended with " << program.exitCode();
  program.terminate();
  ASSERT_TRUE(program.waitForFinished(30000));
  const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
  EXPECT_FALSE(errors.contains(QStringLiteral("opacity"))) << errors.toStdString();
  EXPECT_FALSE(errors.contains(QStringLiteral("fatal"))) << errors.toStdString();
}

}  // namespace
