// The window program's command line on the standard library, as sudoku-solve's is: the help
// text keeps the layout of the usual option parsers, which help2man makes the man page from.
#include "app/command_line.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "version.h"

namespace shudu {
namespace {

// Turns the program's arguments into a CommandLine that either carries an exit status or leaves it
// unset, so that the caller goes on to start the window. The arguments are first sorted into
// flags, file names and the first unknown option, and nothing is printed until all of them have
// been read. One outcome is then chosen by a fixed precedence, and the printing helpers return the
// status that goes with it. The two statuses here repeat numbers given in the help text below, so
// they must change together.
constexpr int kExitUsage = 2;
constexpr int kExitWriteError = 4;

// Kept apart from the keys text because a usage error prints this part alone, while --help prints
// both.
constexpr const char* kUsage =
    "Usage: sudoku [options] [FILE]\n"
    "A Sudoku solver. Type a puzzle into the board, or open one, and release the right mouse\n"
    "button over the board: every cell then shows its remaining candidates, one digit each\n"
    "when the puzzle is solved. \"无解\" says the puzzle has no solution (the board stays as it\n"
    "was), \"多解\" that it has more than one (the solution shown stays).\n"
    "\n"
    "Options:\n"
    "  -h, --help     Display this help and exit.\n"
    "  -v, --version  Display the version and exit.\n"
    "\n"
    "Arguments:\n"
    "  FILE           A puzzle file to open at start, relative to the current\n"
    "                 folder.\n";

// help2man makes a section of the man page from each heading; one key a line.
constexpr const char* kKeys =
    "\n"
    "Keys and mouse:\n"
    "  1-9                   put the digit into the current cell\n"
    "  arrows                move the current cell; they stop at the board's edges\n"
    "  Home, End             first, last column of the row\n"
    "  Ctrl+Home, Ctrl+End   first, last cell of the board\n"
    "  Page Up, Page Down    first, last row of the column\n"
    "  Shift+arrows, Ctrl+A  select cells, as does a drag with the left button; a move\n"
    "                        without Shift selects the new current cell alone\n"
    "  Delete, Space, 0      empty the selected cells (Backspace too)\n"
    "  F2, Enter             edit the cell's text (a double-click too); Enter keeps it,\n"
    "                        Esc drops it, Tab keeps it and goes on to the hidden buttons\n"
    "  Ctrl+Z                undo the last change of the board (the file named at start\n"
    "                        too)\n"
    "  Ctrl+Shift+Z, Ctrl+Y  redo it\n"
    "  Ctrl+C                copy the current cell, or the whole board as one line when\n"
    "                        several cells are selected\n"
    "  Ctrl+V                paste a puzzle, or a short text into the current cell; a\n"
    "                        clipboard that is empty or holds only an image pastes nothing\n"
    "  Ctrl+H                show the next step with the candidates; Ctrl+H again or\n"
    "                        Enter applies it, Esc hides it\n"
    "  Ctrl+R                show the puzzle's rating (Sudoku Explainer's scale)\n"
    "  right button release  solve the board, when released over the window; it moves\n"
    "                        neither the current cell nor the selection\n"
    "  Tab, Space            the hidden buttons: read 数独.txt, solve\n"
    "  Esc                   close the window\n"
    "\n"
    "Puzzle layouts:\n"
    "  81-character lines (1-9 givens; 0 . - * _ empty; # comments), 9 rows of 9\n"
    "  (.sdk), Simple Sudoku's boxed grid (.ss), 9 rows of 9 values separated by spaces\n"
    "  or tabs, and 数独.txt's rows of 9 comma-separated items. A file or a text can\n"
    "  also be dropped on the window; a drop is always a copy, never a move.\n"
    "\n"
    "Exit status:\n"
    "  0  the window was closed, or the help or version was printed\n"
    "  2  a usage error: an unknown option, more than one FILE\n"
    "  4  the help or version could not be written (a full disk, a closed output)\n"
    "  255  a fatal error (no display, memory ran out)\n";

// The text goes out whole, or the status says why not.
int PrintAndExit(const std::string& text) {
  // An empty result means the text was written; otherwise it holds the reason, which goes into the
  // message below.
  const std::optional<std::string> why = PrintProgramText(text, false);
  if (!why) return 0;
  // The result of this second print is ignored: the status already reports the failure.
  PrintProgramText("sudoku: cannot write the output: " + *why + "\n", true);
  return kExitWriteError;
}

// The status is 2 whether or not the message could be written.
int UsageError(const std::string& error) {
  PrintProgramText("sudoku: " + error + "\n\n" + kUsage, true);
  return kExitUsage;
}


}  // namespace

CommandLine ReadCommandLine(int argc, char** argv) {
  // Owns the strings for the whole call; the views taken in the loop point into it, so it must
  // outlive them.
  const std::vector<std::string> arguments = ProgramArguments(argc, argv);
  CommandLine line;
  bool help = false;
  bool version = false;
  bool only_files = false;
  std::vector<std::string> files;
  std::string unknown;
  // Starts at 1 to skip the program's name; an empty list simply runs no round.
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string_view arg = arguments[i];
    // A lone "-" has to be caught here: as a short option group it would have no letters and
    // vanish without an error. An empty argument counts as a file name too.
    if (only_files || arg == "-" || !arg.starts_with('-')) {
      files.emplace_back(arg);
    } else if (arg == "--") {
      // From here on a leading dash means nothing: "-- -h" names a file "-h", and a second "--" is
      // a file name as well.
      only_files = true;
    } else if (arg.starts_with("--")) {
      // Never empty, since a bare "--" was taken above. Names must match in full, so "--hel" is
      // unknown.
      const std::string_view name = arg.substr(2);
      if (name == "help") {
        help = true;
      } else if (name == "version") {
        version = true;
      } else if (unknown.empty()) {
        // Only the first unknown option is kept, without its dashes: "--foo --bar" reports 'foo'.
        unknown = name;
      }
    } else {
      // Short options may come together: -hv.
      for (const char option : arg.substr(1)) {
        // The loop goes on after an unknown letter: "-xh" records 'x' and still sets help, but the
        // unknown option wins below.
        if (option == 'h') {
          help = true;
        } else if (option == 'v') {
          version = true;
        } else if (unknown.empty()) {
          unknown = std::string(1, option);
        }
      }
    }
  }
  // The order of these tests is the precedence: "-vh" prints the help, "--help a b" prints it with
  // status 0 despite the two files, and "--help --foo" is a usage error.
  if (!unknown.empty()) {
    line.exit_status = UsageError("Unknown option '" + unknown + "'.");
  } else if (help) {
    // The std::string is needed, as two character pointers cannot be added.
    line.exit_status = PrintAndExit(std::string(kUsage) + kKeys);
  } else if (version) {
    line.exit_status = PrintAndExit(std::string("sudoku ") + kSudokuVersion + "\n");
  } else if (files.size() > 1) {
    line.exit_status = UsageError("more than one FILE");
  } else if (!files.empty()) {
    // Before the platform makes the program's own folder the current one.
    line.puzzle_file = AbsolutePath(files.front());
  }
  // With no arguments both members are still unset or empty, and the window opens without a file.
  return line;
}

}  // namespace shudu
