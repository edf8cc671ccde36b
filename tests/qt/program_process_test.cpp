// The real program as a child process. Offscreen nobody can close its window, so the test
// only sees it start and run; closing it is the end-to-end test's part, under Xvfb.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

#include "tests/support/child_process.h"

namespace shudu {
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

// No display at all: help and version come before the toolkit would look for one.
QProcessEnvironment WithoutDisplay() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  return environment;
}

TEST(SudokuProgram, PrintsHelpAndVersionWithoutADisplayAndRefusesUnknownOptions) {
  const struct {
    QStringList arguments;
    int status;
    const char* stdout_has;  // nullptr: nothing on standard output
    const char* stderr_has;
  } cases[] = {
      {{"--help"}, 0, "Usage: sudoku [options] [FILE]", nullptr},
      {{"-h"}, 0, "Ctrl+V", nullptr},
      {{"--version"}, 0, "sudoku 1.", nullptr},
      {{"--bogus"}, 2, nullptr, "Unknown option 'bogus'"},
      {{"one.sdk", "two.sdk"}, 2, nullptr, "more than one FILE"},
  };
  for (const auto& c : cases) {
    const std::string name = c.arguments.join(' ').toStdString();
    QProcess program;
    program.setProcessEnvironment(WithoutDisplay());
    program.start(QStringLiteral(SUDOKU_PROGRAM), c.arguments);
    ASSERT_TRUE(program.waitForFinished(30000)) << name;
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << name;
    EXPECT_EQ(program.exitCode(), c.status) << name;
    const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    if (c.stdout_has) {
      EXPECT_TRUE(out.contains(QLatin1String(c.stdout_has))) << name << ": " << out.toStdString();
      EXPECT_TRUE(errors.isEmpty()) << name << ": " << errors.toStdString();
    } else {
      EXPECT_TRUE(out.isEmpty()) << name << ": " << out.toStdString();
      EXPECT_TRUE(errors.contains(QLatin1String(c.stderr_has))) << name << ": "
                                                                << errors.toStdString();
      EXPECT_TRUE(errors.contains(QLatin1String("Usage: sudoku"))) << name;
    }
  }
}

// Help and version that cannot be written end with status 4, as sudoku-solve's do: a full
// disk, or no standard output at all.
TEST(SudokuProgram, HelpAndVersionThatCannotBeWrittenEndWithStatus4) {
  for (const char* option : {"--help", "--version"}) {
    QProcess program;
    program.setProcessEnvironment(WithoutDisplay());
    program.setStandardOutputFile(QStringLiteral("/dev/full"));
    program.start(QStringLiteral(SUDOKU_PROGRAM), {QString::fromLatin1(option)});
    ASSERT_TRUE(program.waitForFinished(30000)) << option;
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << option;
    EXPECT_EQ(program.exitCode(), 4) << option;
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_TRUE(errors.contains(QStringLiteral("cannot write"))) << option << errors.toStdString();
  }
  // Standard output closed, as the shell's >&- leaves it.
  ChildOptions closed;
  closed.out = ClosedOutput();
  EXPECT_EQ(RunProgram({SUDOKU_PROGRAM, "--help"}, closed).status, 4);
}

// A file name's bytes reach the system unchanged: a name that is no valid UTF-8 is opened, and
// named in the message exactly as given.
TEST(SudokuProgram, AFileNameThatIsNoUtf8IsOpenedByItsBytes) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QByteArray name = "no-puzzle-\xff\xfe.txt";
  const QByteArray path = QFile::encodeName(folder.path()) + "/" + name;
  FILE* out = std::fopen(path.constData(), "wb");
  ASSERT_NE(out, nullptr);
  std::fputs("this is no puzzle\n", out);
  std::fclose(out);
  // The argument is the very bytes, as a terminal gives them; the window, which opens anyway,
  // is ended after two seconds.
  ChildOptions options;
  options.folder = QFile::encodeName(folder.path()).toStdString();
  options.seconds = 2;
  const QByteArray written =
      QByteArray::fromStdString(RunProgram({SUDOKU_PROGRAM, name.toStdString()}, options).err);
  EXPECT_TRUE(written.contains(path + ": not a puzzle")) << written.toStdString();
  EXPECT_FALSE(written.contains("cannot be read")) << written.toStdString();
}

// The platform makes the program's own folder the current one; a relative FILE still means
// the folder it was started in.
TEST(SudokuProgram, AFileThatCannotBeReadStillOpensTheWindow) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QProcess program;
  program.setWorkingDirectory(folder.path());
  program.start(QStringLiteral(SUDOKU_PROGRAM), {QStringLiteral("missing.sdk")});
  ASSERT_TRUE(program.waitForStarted());
  EXPECT_FALSE(program.waitForFinished(1000)) << "ended with " << program.exitCode();
  program.terminate();
  ASSERT_TRUE(program.waitForFinished(30000));
  const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
  const QString expected = QDir(folder.path()).filePath(QStringLiteral("missing.sdk"));
  EXPECT_TRUE(errors.contains(expected + QStringLiteral(": cannot be read")))
      << errors.toStdString();
}

}  // namespace
}  // namespace shudu
