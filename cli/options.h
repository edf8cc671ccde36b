// sudoku-solve's command line: what it asks for, read with the standard library alone (the tool
// builds without Qt), and the help text that its man page is made from.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace shudu {

// One input: a file (or "-"), read as a collection or one grid, or by the window's file rules.
struct Input {
  std::string path;  // "-" is standard input
  bool grid = false;
};

// What the command line asks for.
struct Options {
  bool exact = false;
  bool baseline = false;  // the search built for every x86-64, whatever this processor has
  bool candidates = false;
  bool stats = false;
  bool rate = false;     // the rating instead of the solution
  bool explain = false;  // the steps and the solution
  bool help = false;
  bool version = false;
  std::optional<int> count_limit;
  int jobs = 0;  // 0: one per core
  std::vector<Input> inputs;
};

// The help text, in help2man's shape: usage, description, options, then sections.
extern const char* const kUsage;

// Fills options from the arguments (without the program's name); on a usage error returns its
// text. No FILE means standard input.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& options);

}  // namespace shudu
