// QCommandLineParser without an application object: the parser only needs the arguments, and
// help and version are printed here rather than by the parser, which would want one.
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

#include "version.h"

namespace {

constexpr const char* kDescription =
    "A Sudoku solver. Type a puzzle into the board, or open one, and release the right mouse\n"
    "button over the board: every cell then shows its remaining candidates, one digit each\n"
    "when the puzzle is solved. \"无解\" says the puzzle has no solution (the board stays as it\n"
    "was), \"多解\" that it has more than one (the solution shown stays).";

// help2man makes a section of the man page from each heading; one key a line.
constexpr const char* kKeys =
    "\n"
    "Keys and mouse:\n"
    "  1-9                   put the digit into the current cell\n"
    "  arrows                move the current cell; they stop at the board's edges\n"
    "  Home, End             first, last column of the row\n"
    "  Ctrl+Home, Ctrl+End   first, last cell of the board\n"
    "  Page Up, Page Down    first, last row of the column\n"
    "  Shift+arrows, Ctrl+A  select cells, as does a drag with the left button\n"
    "  Delete, Space, 0      empty the selected cells (Backspace too)\n"
    "  F2, Enter             edit the cell's text (a double-click too); Esc drops it\n"
    "  Ctrl+Z                undo the last change of the board\n"
    "  Ctrl+Shift+Z, Ctrl+Y  redo it\n"
    "  Ctrl+C                copy the cell, or the board as one line when several\n"
    "  Ctrl+V                paste a puzzle, or a short text into the current cell\n"
    "  right button release  solve the board\n"
    "  Tab, Space            the hidden buttons: read 数独.txt, solve\n"
    "  Esc                   close the window\n"
    "\n"
    "Puzzle layouts:\n"
    "  81-character lines (1-9 givens; 0 . - * _ empty; # comments), 9 rows of 9\n"
    "  (.sdk), Simple Sudoku's boxed grid (.ss), 9 rows of 9 values separated by spaces\n"
    "  or tabs, and 数独.txt's rows of 9 comma-separated items. A file or a text can\n"
    "  also be dropped on the window.\n";

void Print(std::FILE* stream, const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stream);
}

}  // namespace

CommandLine ReadCommandLine(int argc, char** argv) {
  QCoreApplication::setApplicationName(QStringLiteral("sudoku"));
  QCoreApplication::setApplicationVersion(QString::fromUtf8(kSudokuVersion));
  // Wayland matches the window to its menu entry and icon by this name.
  QGuiApplication::setDesktopFileName(QString::fromUtf8(kSudokuAppId));
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

  QCommandLineParser parser;
  parser.setApplicationDescription(QString::fromUtf8(kDescription));
  // Not addHelpOption: its --help-all offers Qt's own options, which this parser does not take.
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Display this help and exit."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Display the version and exit."));
  parser.addOption(help);
  parser.addOption(version);
  parser.addPositionalArgument(
      QStringLiteral("FILE"),
      QStringLiteral("A puzzle file to open at start, relative to the current folder."),
      QStringLiteral("[FILE]"));

  CommandLine line;
  const bool parsed = parser.parse(arguments);
  // Without an application object the parser cannot know the program's name.
  const QString usage =
      parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("sudoku"));
  if (parsed && parser.isSet(help)) {
    Print(stdout, usage + QString::fromUtf8(kKeys));
    line.exit_status = 0;
  } else if (parsed && parser.isSet(version)) {
    Print(stdout, QStringLiteral("sudoku %1\n").arg(QString::fromUtf8(kSudokuVersion)));
    line.exit_status = 0;
  } else if (!parsed || parser.positionalArguments().size() > 1) {
    const QString error = parsed ? QStringLiteral("more than one FILE") : parser.errorText();
    Print(stderr, QStringLiteral("sudoku: %1\n\n").arg(error) + usage);
    line.exit_status = 2;
  } else if (!parser.positionalArguments().isEmpty()) {
    // Before the platform makes the program's own folder the current one.
    const QString file = QFileInfo(parser.positionalArguments().front()).absoluteFilePath();
    line.puzzle_file = QFile::encodeName(file).toStdString();
  }
  return line;
}
