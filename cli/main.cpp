// sudoku-solve: solves a list of puzzles, one a line, with the very solver the window uses, and
// prints one line per puzzle. Options, input files and output live here; the line reader is in
// puzzle_lines, the printed forms in result_text.
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "board_window/board_view.h"
#include "board_window/puzzle_file.h"
#include "cli/puzzle_lines.h"
#include "cli/result_text.h"
#include "platform/files.h"
#include "platform/grid_model.h"
#include "solver/sudoku_solver.h"

namespace {

constexpr const char* kProgram = "sudoku-solve";
constexpr const char* kStdinName = "<stdin>";

constexpr const char* kUsage =
    "Usage: sudoku-solve [--exact] [--candidates] [--stats] [FILE...] [--grid FILE]\n"
    "Solves puzzles given one a line: 81 characters in row order, '1'-'9' a given,\n"
    "'0' or '.' an empty cell. Empty lines and lines starting with '#' are skipped.\n"
    "Reads the FILEs in turn, or standard input when none is given ('-' is standard input).\n"
    "Prints one line per puzzle: its 81 digits, or 'no solution'.\n"
    "\n"
    "  --grid FILE   read FILE as one puzzle in the window's format (数独.txt): lines at\n"
    "                CR LF, items at ',', '0' an empty cell\n"
    "  --candidates  print every result board as the window shows it: cells in row order\n"
    "                separated by spaces, candidates joined by ',', an empty cell as '-'\n"
    "  --exact       use the step-by-step search (the reference) instead of the fast one\n"
    "  --stats       print counts and solve times to standard error\n"
    "  --help        print this text\n"
    "\n"
    "Exit status: 0 when every puzzle was solved, 1 when some had no solution,\n"
    "2 on bad input or usage.\n";

struct Input {
  std::string path;  // "-" is standard input
  bool grid = false;
};

struct Options {
  bool exact = false;
  bool candidates = false;
  bool stats = false;
  bool help = false;
  std::vector<Input> inputs;
};

// Fills options from the command line; on a usage error returns its text.
std::optional<std::string> ParseOptions(int argc, char** argv, Options& options) {
  bool only_files = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (only_files || arg == "-" || arg.empty() || arg[0] != '-') {
      options.inputs.push_back({arg, false});
    } else if (arg == "--") {
      only_files = true;
    } else if (arg == "--exact") {
      options.exact = true;
    } else if (arg == "--candidates") {
      options.candidates = true;
    } else if (arg == "--stats") {
      options.stats = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--grid") {
      if (i + 1 >= argc) return "option --grid needs a FILE";
      options.inputs.push_back({argv[++i], true});
    } else if (arg.starts_with("--grid=")) {
      const std::string path = arg.substr(7);
      if (path.empty()) return "option --grid needs a FILE";
      options.inputs.push_back({path, true});
    } else {
      return "unknown option " + arg;
    }
  }
  if (options.inputs.empty()) options.inputs.push_back({"-", false});
  return std::nullopt;
}

// Solves what it is given, prints a line per puzzle and keeps the counts.
class BatchRun {
 public:
  explicit BatchRun(const Options& options) : options_(options) {}

  void Run(const Input& input);
  void PrintStats() const;
  int ExitStatus() const { return bad_input_ ? 2 : unsolved_ > 0 ? 1 : 0; }

 private:
  using Clock = std::chrono::steady_clock;

  void ReadLines(std::istream& in, const std::string& name);
  void ReadGridFile(const std::string& path);
  void SolveAndPrint(const Givens& givens);
  void BadInput(const std::string& where, const std::string& what);

  const Options& options_;
  SudokuSolver solver_;  // ReadFromGrid replaces every list, so one serves all puzzles
  long solved_ = 0;
  long unsolved_ = 0;
  bool bad_input_ = false;
  Clock::duration total_{};
  Clock::duration worst_{};
};

// Opens path into file; says why it cannot be read, or nothing when it can.
std::optional<std::string> CannotRead(const std::string& path, std::ifstream& file) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) return "is a directory";
  errno = 0;
  file.open(path, std::ios::binary);
  if (!file) return std::string("cannot open: ") + (errno ? std::strerror(errno) : "unknown error");
  return std::nullopt;
}

void BatchRun::Run(const Input& input) {
  if (input.grid) {
    ReadGridFile(input.path);
    return;
  }
  if (input.path == "-") {
    ReadLines(std::cin, kStdinName);
    return;
  }
  std::ifstream file;
  if (const auto error = CannotRead(input.path, file)) {
    BadInput(input.path, *error);
    return;
  }
  ReadLines(file, input.path);
}

void BatchRun::ReadLines(std::istream& in, const std::string& name) {
  std::string line;
  long number = 0;
  while (std::getline(in, line)) {
    ++number;
    const PuzzleLine read = ReadPuzzleLine(line);
    switch (read.kind) {
      case PuzzleLine::Kind::kSkipped:
        break;
      case PuzzleLine::Kind::kError:
        BadInput(name + ":" + std::to_string(number), read.error);
        break;
      case PuzzleLine::Kind::kPuzzle:
        SolveAndPrint(PuzzleGivens(read.cells));
        break;
    }
  }
  if (in.bad()) BadInput(name, "read error");
}

// The same way as the window's read command and calculation: the file's items go into a grid
// model, and the solver reads the grid.
void BatchRun::ReadGridFile(const std::string& path) {
  std::string bytes;
  if (path == "-") {
    bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else {
    std::ifstream probe;
    if (const auto error = CannotRead(path, probe)) {
      BadInput(path, *error);
      return;
    }
    bytes = ReadWholeFile(path);
  }
  GridModel grid;
  WritePuzzleText(grid, bytes);
  SolveAndPrint(BoardFromGrid(grid));
}

void BatchRun::SolveAndPrint(const Givens& givens) {
  CellGrid result;
  const Clock::time_point start = Clock::now();
  solver_.ReadFromGrid(givens);
  const bool failed = options_.exact ? solver_.SolveStepByStep(result) : solver_.Solve(result);
  const Clock::duration elapsed = Clock::now() - start;
  total_ += elapsed;
  if (elapsed > worst_) worst_ = elapsed;

  std::string text;
  if (failed) {
    ++unsolved_;
    text = options_.candidates ? CandidatesText(result) : "no solution";
  } else {
    ++solved_;
    std::optional<std::string> digits;
    if (!options_.candidates) digits = SolutionDigits(result);
    text = digits ? *digits : CandidatesText(result);
  }
  text.push_back('\n');
  std::fwrite(text.data(), 1, text.size(), stdout);
}

void BatchRun::BadInput(const std::string& where, const std::string& what) {
  bad_input_ = true;
  std::fprintf(stderr, "%s: %s: %s\n", kProgram, where.c_str(), what.c_str());
}

void BatchRun::PrintStats() const {
  using Micro = std::chrono::duration<double, std::micro>;
  const long puzzles = solved_ + unsolved_;
  const double total_us = Micro(total_).count();
  const double mean_us = puzzles > 0 ? total_us / static_cast<double>(puzzles) : 0.0;
  std::fprintf(stderr,
               "puzzles %ld, solved %ld, unsolved %ld, total %.3f ms, mean %.1f us, "
               "worst %.1f us\n",
               puzzles, solved_, unsolved_, total_us / 1000.0, mean_us, Micro(worst_).count());
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (const auto error = ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", kProgram, error->c_str(), kProgram);
    return 2;
  }
  if (options.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  std::ios::sync_with_stdio(false);
  // Many short lines: a large buffer, unless someone is watching the lines appear.
  if (!isatty(STDOUT_FILENO)) std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);

  BatchRun run(options);
  for (const Input& input : options.inputs) run.Run(input);
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "%s: cannot write the results: %s\n", kProgram, std::strerror(errno));
    return 2;
  }
  if (options.stats) run.PrintStats();
  return run.ExitStatus();
}
