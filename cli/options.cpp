// Reading sudoku-solve's options.
#include "cli/options.h"

#include <charconv>
#include <cstdint>
#include <string_view>
#include <system_error>

namespace shudu {
namespace {

// Two is the least limit that can tell a single solution from several. The help text states this
// default in words, so both change together.
constexpr int kDefaultCountLimit = 2;
// The highest thread count that --jobs accepts; the error message below quotes it from here.
constexpr int kMostJobs = 1024;

// A whole decimal number in [low, high], or nothing.
std::optional<int> NumberIn(std::string_view text, int low, int high) {
  int value = 0;
  // from_chars skips no blanks and takes no plus sign, and it stops at the first character that is
  // no digit. So "12x" leaves end before the x and is refused, "" and a number too large for int
  // come back as errors, and "-3" parses but falls below low.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

// The option names, defaults and refusals described here are plain text that nothing checks
// against ParseOptions, so a change to either needs the other.
const char* const kUsage =
    "Usage: sudoku-solve [OPTION]... [FILE]...\n"
    "Solve Sudoku puzzles and print one line per puzzle: its 81 digits in row order,\n"
    "or 'no solution'.\n"
    "\n"
    "Each FILE is one puzzle in a grid layout when its lines, comments aside, form\n"
    "one grid; otherwise it is a collection of puzzles, one a line, whose lines that\n"
    "are no puzzle are named (file and line) while the other puzzles are solved. The\n"
    "FILEs are read in turn, or standard input when none is given; '-' is standard\n"
    "input. A FILE may be a regular file, a pipe or a FIFO; a FILE that is the file\n"
    "the results go to is refused before it is read. Whenever a read would wait for\n"
    "its writer, every result so far is written out first, so that sudoku-solve\n"
    "answers line by line in a pipeline.\n"
    "\n"
    "Options:\n"
    "      --grid=FILE   read FILE as one puzzle in the window's own file format (as\n"
    "                    数独.txt): lines at CR LF, items at ',', '0' an empty cell,\n"
    "                    any other item the number it begins with (read from the\n"
    "                    item's first 64 KiB)\n"
    "      --count[=N]   print each puzzle's number of solutions instead, counting up\n"
    "                    to N (default 2); '+' follows a count that stopped at N\n"
    "      --candidates  print every solved board as the window shows it: cells in\n"
    "                    row order separated by spaces, candidates joined by ',', an\n"
    "                    empty cell as '-'; a puzzle without solution still prints\n"
    "                    'no solution'\n"
    "      --rate        print each puzzle's rating instead, on Sudoku Explainer's\n"
    "                    scale: ER/EP/ED (8.3/1.2/1.2), the hardest step of the\n"
    "                    whole solution, up to the first digit placed, and the\n"
    "                    first step's; or 'no solution' or 'several solutions'\n"
    "      --explain     print each puzzle's steps instead, easiest first, one a\n"
    "                    line: its rating, the technique, a colon, what it places\n"
    "                    (r3c5=7) or removes (r1c5-4), and why in parentheses; then\n"
    "                    the solution's 81 digits. Puzzles are separated by an\n"
    "                    empty line\n"
    "      --exact       use the step-by-step search (the reference) instead of the\n"
    "                    fast one\n"
    "      --baseline    use the fast search built for every x86-64 processor, also\n"
    "                    where this one has the wider instructions of x86-64-v3; the\n"
    "                    output is the same\n"
    "  -j, --jobs=N      solve on N threads (default: one per core); the output is\n"
    "                    the same for every N\n"
    "      --stats       print counts, solve times, the wall time, the puzzles per\n"
    "                    second and the search used to standard error\n"
    "  -h, --help        display this help and exit\n"
    "      --version     output version information and exit\n"
    "\n"
    "Puzzle layouts:\n"
    "  line        81 cells on a line, one puzzle per line\n"
    "  .sdk        9 lines of 9 cells\n"
    "  .ss         Simple Sudoku's grid: '|' between boxes, '---+---+---' between\n"
    "              bands, '*-----------*' borders; only the first grid is read\n"
    "  spaced      9 lines of 9 cells separated by spaces or tabs\n"
    "  commas      9 lines of 9 cells separated by ',' (the window's file format)\n"
    "\n"
    "A cell is '1'-'9' for a given, or one of '0' '.' '-' '*' '_' for an empty cell.\n"
    "Everything from '#' to the end of a line is a comment; lines that hold nothing\n"
    "else are skipped, and a UTF-8 byte-order mark at the start is ignored. Messages\n"
    "count characters, not bytes: a full-width digit is one character.\n"
    "\n"
    "Exit status:\n"
    "  0  every puzzle was read, and solved (with --count: counted)\n"
    "  1  some puzzle had no solution (with --rate or --explain: or several)\n"
    "  2  bad input or usage: a file that cannot be read or is the output file, a\n"
    "     puzzle that cannot be read (its file and line are named), an unknown\n"
    "     option\n"
    "  3  memory ran out\n"
    "  4  the results could not be written (a full disk, a closed output, a closed\n"
    "     pipe where SIGPIPE is ignored); the run stops at the first failed write\n"
    "A closed pipe ends the run by SIGPIPE (status 141 in a shell) where SIGPIPE has\n"
    "its default action, as it ends other tools in a pipeline.\n";

// Goes through the arguments once, left to right. A repeated option overwrites its earlier value,
// while inputs add up in the order given. An error returns at once and leaves in options whatever
// was set before it; --help and --version only set a flag, so a wrong argument after them is still
// reported.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& options) {
  // Set by "--": every later argument is an input, even one that looks like an option.
  bool only_files = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An option's value: the rest of the argument after '=' (or after "-j"), or the next one.
    const auto value = [&](std::size_t prefix) -> std::optional<std::string> {
      // prefix is the length of the option's name. "--grid=a" with 6 finds '=' there and gives
      // "a"; "-j8" with 2 finds no '=' and gives "8", and "-j=8" gives the same. "--grid=" gives
      // an empty text, not the next argument.
      if (arg.size() > prefix) return arg.substr(prefix + (arg[prefix] == '=' ? 1 : 0));
      // Moving i on keeps the loop from reading the value again as an argument of its own. The
      // next argument is taken whatever it looks like, even with a leading '-'.
      if (i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
    // Tested before all options, so that after "--" a name such as "--exact" is an input. The test
    // for empty comes before the look at the first character.
    if (only_files || arg == "-" || arg.empty() || arg[0] != '-') {
      options.inputs.push_back({arg, false});
    } else if (arg == "--") {
      only_files = true;
    } else if (arg == "--exact") {
      options.exact = true;
    } else if (arg == "--baseline") {
      options.baseline = true;
    } else if (arg == "--candidates") {
      options.candidates = true;
    } else if (arg == "--stats") {
      options.stats = true;
    } else if (arg == "--rate") {
      options.rate = true;
    } else if (arg == "--explain") {
      options.explain = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--count") {
      // The bare form never takes the next argument: in "--count 5" the 5 is an input file.
      options.count_limit = kDefaultCountLimit;
    } else if (arg.starts_with("--count=")) {
      // 8 is the length of "--count=". A refused number leaves count_limit empty, which the next
      // line turns into the error; "--count=0" ends there.
      options.count_limit = NumberIn(std::string_view(arg).substr(8), 1, INT32_MAX);
      if (!options.count_limit) return "option --count needs a whole number N >= 1: " + arg;
    } else if (arg == "--grid" || arg.starts_with("--grid=")) {
      const std::optional<std::string> path = value(6);
      if (!path || path->empty()) return "option --grid needs a FILE";
      // The true marks the window's file format. The input keeps its place among the other files.
      options.inputs.push_back({*path, true});
    } else if (arg == "--jobs" || arg.starts_with("--jobs=") || arg.starts_with("-j")) {
      // "--jobs" does not start with "-j", since its second character is '-', so this test tells
      // the two spellings apart.
      const std::optional<std::string> text = arg.starts_with("-j") ? value(2) : value(6);
      const std::optional<int> jobs = text ? NumberIn(*text, 1, kMostJobs) : std::nullopt;
      if (!jobs) {
        // The refused text is added to the message only when there was one; a "-j" at the end of
        // the line has none.
        return "option --jobs needs a number of threads from 1 to " + std::to_string(kMostJobs) +
               (text ? ": " + *text : std::string());
      }
      options.jobs = *jobs;
    } else {
      return "unknown option " + arg;
    }
  }
  // Checked after the loop, so that the order of the options makes no difference.
  if (options.rate || options.explain) {
    bool grid = false;
    for (const Input& input : options.inputs) grid = grid || input.grid;
    if (options.count_limit || options.candidates || grid) {
      return std::string(options.rate ? "--rate" : "--explain") +
             " cannot be combined with --count, --candidates or --grid";
    }
  }
  // A --grid file counts as an input too, so standard input is added only when neither kind was
  // given. After a successful parse, inputs is therefore never empty.
  if (options.inputs.empty()) options.inputs.push_back({"-", false});
  return std::nullopt;
}

}  // namespace shudu

