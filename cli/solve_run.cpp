// sudoku-solve: options, inputs, the solving threads and the output, in input order.
//
// The calling thread reads the inputs as streams, in pieces, and gathers the puzzles into
// batches; solving threads take the batches in turn; the calling thread writes each batch's
// lines as soon as it and every batch before it are done. At most a few batches per thread are
// in flight, so memory does not grow with the input, and the output is the same for any number
// of threads.
#include "cli/solve_run.h"

#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>

#include "board_window/board_view.h"
#include "board_window/puzzle_file.h"
#include "cli/line_input.h"
#include "cli/output.h"
#include "cli/puzzle_input.h"
#include "cli/puzzle_lines.h"
#include "cli/result_text.h"
#include "platform/files.h"
#include "platform/grid_model.h"
#include "solver/fast_search.h"
#include "solver/sudoku_solver.h"
#include "version.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kProgram = "sudoku-solve";
constexpr const char* kStdinName = "<stdin>";
constexpr int kDefaultCountLimit = 2;
constexpr int kMostJobs = 1024;
constexpr std::size_t kBatchSize = 128;
constexpr std::size_t kBatchesPerJob = 4;
constexpr std::size_t kOutputBuffer = 64 * 1024;
constexpr std::size_t kShortRead = 4096;

constexpr const char* kUsage =
    "Usage: sudoku-solve [OPTION]... [FILE]...\n"
    "Solve Sudoku puzzles and print one line per puzzle: its 81 digits in row order,\n"
    "or 'no solution'.\n"
    "\n"
    "Each FILE is a collection of puzzles, one a line, or one puzzle in a grid\n"
    "layout. The FILEs are read in turn, or standard input when none is given; '-'\n"
    "is standard input. A FILE may be a regular file, a pipe or a FIFO.\n"
    "\n"
    "Options:\n"
    "      --grid=FILE   read FILE as one puzzle in the window's own file format (as\n"
    "                    数独.txt): lines at CR LF, items at ',', '0' an empty cell,\n"
    "                    any other item the number it begins with\n"
    "      --count[=N]   print each puzzle's number of solutions instead, counting up\n"
    "                    to N (default 2); '+' follows a count that stopped at N\n"
    "      --candidates  print every result board as the window shows it: cells in\n"
    "                    row order separated by spaces, candidates joined by ',', an\n"
    "                    empty cell as '-'\n"
    "      --exact       use the step-by-step search (the reference) instead of the\n"
    "                    fast one\n"
    "  -j, --jobs=N      solve on N threads (default: one per core); the output is\n"
    "                    the same for every N\n"
    "      --stats       print counts, solve times, the wall time and the puzzles per\n"
    "                    second to standard error\n"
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
    "else are skipped, and a UTF-8 byte-order mark at the start is ignored.\n"
    "\n"
    "Exit status:\n"
    "  0  every puzzle was read, and solved (with --count: counted)\n"
    "  1  some puzzle had no solution\n"
    "  2  bad input or usage: a file that cannot be read, a puzzle that cannot be\n"
    "     read (its file and line are named), an unknown option\n"
    "  3  memory ran out\n"
    "  4  the results could not be written (a full disk, a closed output)\n";

struct Input {
  std::string path;  // "-" is standard input
  bool grid = false;
};

struct Options {
  bool exact = false;
  bool candidates = false;
  bool stats = false;
  bool help = false;
  bool version = false;
  std::optional<int> count_limit;
  int jobs = 0;  // 0: one per core
  std::vector<Input> inputs;
};

// A whole decimal number in [low, high], or nothing.
std::optional<int> NumberIn(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

// Fills options from the arguments; on a usage error returns its text.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& options) {
  bool only_files = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An option's value: the rest of the argument after '=' (or after "-j"), or the next one.
    const auto value = [&](std::size_t prefix) -> std::optional<std::string> {
      if (arg.size() > prefix) return arg.substr(prefix + (arg[prefix] == '=' ? 1 : 0));
      if (i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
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
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--count") {
      options.count_limit = kDefaultCountLimit;
    } else if (arg.starts_with("--count=")) {
      options.count_limit = NumberIn(std::string_view(arg).substr(8), 1, INT32_MAX);
      if (!options.count_limit) return "option --count needs a whole number N >= 1: " + arg;
    } else if (arg == "--grid" || arg.starts_with("--grid=")) {
      const std::optional<std::string> path = value(6);
      if (!path || path->empty()) return "option --grid needs a FILE";
      options.inputs.push_back({*path, true});
    } else if (arg == "--jobs" || arg.starts_with("--jobs=") || arg.starts_with("-j")) {
      const std::optional<std::string> text = arg.starts_with("-j") ? value(2) : value(6);
      const std::optional<int> jobs = text ? NumberIn(*text, 1, kMostJobs) : std::nullopt;
      if (!jobs) {
        return "option --jobs needs a number of threads from 1 to " + std::to_string(kMostJobs) +
               (text ? ": " + *text : std::string());
      }
      options.jobs = *jobs;
    } else {
      return "unknown option " + arg;
    }
  }
  if (options.inputs.empty()) options.inputs.push_back({"-", false});
  return std::nullopt;
}

int CoreCount() {
  cpu_set_t cpus;
  if (sched_getaffinity(0, sizeof cpus, &cpus) == 0) return std::max(1, CPU_COUNT(&cpus));
  return std::max(1u, std::thread::hardware_concurrency());
}

// What the solved puzzles add up to, for --stats and the exit status.
struct Tally {
  long solved = 0;
  long unsolved = 0;
  Clock::duration total{};
  Clock::duration worst{};

  void Add(const Tally& other) {
    solved += other.solved;
    unsolved += other.unsolved;
    total += other.total;
    worst = std::max(worst, other.worst);
  }
};

// Puzzles in input order, and once solved their lines.
struct Batch {
  std::vector<Givens> puzzles;
  std::string lines;
  Tally tally;
  std::exception_ptr failure;  // what ended the solving (exhausted memory)
  bool done = false;
};

// One puzzle's printed line, by the options.
void SolveInto(SudokuSolver& solver, const Options& options, const Givens& givens, Batch& batch) {
  CellGrid result;
  const Clock::time_point start = Clock::now();
  solver.ReadFromGrid(givens);
  const bool failed = options.exact ? solver.SolveStepByStep(result) : solver.Solve(result);
  const Clock::duration elapsed = Clock::now() - start;
  Tally& tally = batch.tally;
  tally.total += elapsed;
  tally.worst = std::max(tally.worst, elapsed);
  ++(failed ? tally.unsolved : tally.solved);

  if (options.count_limit) {
    // After a success the solver's board is standard and propagated unless a given lies
    // outside 1..9, which no valid solution holds; propagation keeps every valid solution.
    const int limit = *options.count_limit;
    const int count =
        !failed && IsStandardBoard(solver.cells) ? CountSolutions(solver.cells, limit) : 0;
    batch.lines += std::to_string(count);
    if (count == limit) batch.lines.push_back('+');
  } else if (failed) {
    batch.lines += options.candidates ? CandidatesText(result) : "no solution";
  } else {
    std::optional<std::string> digits;
    if (!options.candidates) digits = SolutionDigits(result);
    batch.lines += digits ? *digits : CandidatesText(result);
  }
  batch.lines.push_back('\n');
}

void SolveBatch(SudokuSolver& solver, const Options& options, Batch& batch) {
  try {
    for (const Givens& givens : batch.puzzles) SolveInto(solver, options, givens, batch);
  } catch (...) {
    batch.failure = std::current_exception();
  }
  batch.puzzles = {};
}

// The solving threads. They start as work comes, up to jobs, so that a short input starts
// few; with one job, or when no thread can start, the calling thread solves.
class SolvingThreads {
 public:
  SolvingThreads(int jobs, const Options& options) : jobs_(jobs), options_(options) {}
  ~SolvingThreads() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    work_ready_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  void Submit(const std::shared_ptr<Batch>& batch) {
    if (jobs_ > 1) {
      std::unique_lock lock(mutex_);
      queue_.push_back(batch);
      if (idle_ == 0 && static_cast<int>(threads_.size()) < jobs_) StartThread();
      if (!threads_.empty()) {
        lock.unlock();
        work_ready_.notify_one();
        return;
      }
      queue_.pop_back();
    }
    SolveBatch(solver_, options_, *batch);
    batch->done = true;
  }

  void WaitFor(const Batch& batch) {
    std::unique_lock lock(mutex_);
    batch_done_.wait(lock, [&] { return batch.done; });
  }

 private:
  // Under the lock. A thread that cannot start (no memory for its stack) is done without.
  void StartThread() {
    try {
      threads_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
    }
  }

  void Work() {
    SudokuSolver solver;  // ReadFromGrid replaces every list, so one serves all puzzles
    std::unique_lock lock(mutex_);
    for (;;) {
      ++idle_;
      work_ready_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      --idle_;
      if (queue_.empty()) return;
      const std::shared_ptr<Batch> batch = queue_.front();
      queue_.pop_front();
      lock.unlock();
      SolveBatch(solver, options_, *batch);
      lock.lock();
      batch->done = true;
      batch_done_.notify_all();
    }
  }

  const int jobs_;
  const Options& options_;
  SudokuSolver solver_;  // the calling thread's, when it solves
  std::mutex mutex_;
  std::condition_variable work_ready_, batch_done_;
  std::deque<std::shared_ptr<Batch>> queue_;
  std::vector<std::thread> threads_;
  int idle_ = 0;
  bool stopping_ = false;
};

class SolveRun {
 public:
  SolveRun(const Options& options, const Streams& streams, int jobs)
      : options_(options),
        streams_(streams),
        out_(streams.out, isatty(streams.out) ? 0 : kOutputBuffer),
        err_(streams.err, 0),
        threads_(jobs, options),
        most_in_flight_(kBatchesPerJob * static_cast<std::size_t>(jobs)) {}

  // Reads every input and writes every line; the exit status.
  int Run();

 private:
  void ReadInput(const Input& input);
  void ReadLines(const Input& input);
  void ReadGrid(const Input& input);
  FileRead ReadFrom(const Input& input, const ByteSink& sink);
  // False once the run must stop: the results can no longer be written.
  bool Add(const Givens& givens);
  bool Dispatch();
  bool WriteOldest();
  // Solves and writes every puzzle read so far.
  bool WriteEverything();
  void BadInput(const std::string& where, const std::string& what);
  bool WriteStats(Clock::duration wall);

  const Options& options_;
  const Streams& streams_;
  CheckedOutput out_, err_;
  SolvingThreads threads_;
  const std::size_t most_in_flight_;
  std::shared_ptr<Batch> filling_;
  std::deque<std::shared_ptr<Batch>> in_flight_;
  Tally tally_;
  bool bad_input_ = false;
  bool write_failed_ = false;
};

int SolveRun::Run() {
  const Clock::time_point start = Clock::now();
  for (const Input& input : options_.inputs) {
    if (write_failed_) break;
    ReadInput(input);
  }
  if (!write_failed_ && WriteEverything() && !out_.Flush()) write_failed_ = true;
  if (write_failed_) {
    err_.Write(std::string(kProgram) + ": cannot write the results: " + out_.error() + "\n");
    return kExitWriteError;
  }
  if (options_.stats && !WriteStats(Clock::now() - start)) return kExitWriteError;
  if (bad_input_) return kExitBadInput;
  if (tally_.unsolved > 0 && !options_.count_limit) return kExitUnsolved;
  return kExitSolved;
}

void SolveRun::ReadInput(const Input& input) {
  if (input.grid) {
    ReadGrid(input);
  } else {
    ReadLines(input);
  }
}

FileRead SolveRun::ReadFrom(const Input& input, const ByteSink& sink) {
  if (input.path == "-") return ReadWholeFile(streams_.in, sink);
  return ReadWholeFile(input.path, FileKinds::kRegularOrPipe, sink);
}

void SolveRun::ReadLines(const Input& input) {
  const std::string name = input.path == "-" ? kStdinName : input.path;
  PuzzleInput puzzles([&](const PuzzleCells& cells) { return Add(PuzzleGivens(cells)); },
                      [&](long line, const std::string& what) {
                        BadInput(name + ":" + std::to_string(line), what);
                      });
  LineSplitter lines([&](const InputLine& line) { return puzzles.Take(line); });
  // A short read from a pipe or a terminal means that the writer (or a person typing) is
  // slow: what has come so far is solved and printed before waiting for more.
  struct stat status {};
  const bool streamed = input.path == "-" && fstat(streams_.in, &status) == 0 &&
                        !S_ISREG(status.st_mode);
  const FileRead read = ReadFrom(input, [&](std::string_view bytes) {
    if (!lines.Take(bytes)) return Wanted::kEnough;
    if (streamed && bytes.size() < kShortRead && !WriteEverything()) return Wanted::kEnough;
    return lines.IgnoresZeros() ? Wanted::kMoreButNoZeros : Wanted::kMore;
  });
  if (write_failed_) return;
  if (!read.read) {
    // The lines of a collection before a failed read were solved: they were read whole.
    BadInput(name, read.error);
    return;
  }
  lines.Finish();
  puzzles.Finish();
}

// The same way as the window's read command and calculation: the file's items go into a grid
// model, and the board is read from the grid. A file that cannot be read whole gives no puzzle.
void SolveRun::ReadGrid(const Input& input) {
  const std::string name = input.path == "-" ? kStdinName : input.path;
  GridModel grid;
  PuzzleTextReader reader(grid.Rows() - 1, grid.Columns() - 1);
  const FileRead read =
      ReadFrom(input, [&](std::string_view bytes) {
        return reader.Take(bytes) ? Wanted::kMore : Wanted::kEnough;
      });
  if (!read.read) {
    BadInput(name, read.error);
    return;
  }
  reader.Finish();
  reader.WriteInto(grid);
  Add(BoardFromGrid(grid));
}

bool SolveRun::Add(const Givens& givens) {
  if (write_failed_) return false;
  if (!filling_) {
    filling_ = std::make_shared<Batch>();
    filling_->puzzles.reserve(kBatchSize);
  }
  filling_->puzzles.push_back(givens);
  if (filling_->puzzles.size() < kBatchSize) return true;
  return Dispatch();
}

bool SolveRun::Dispatch() {
  if (!filling_) return true;
  while (in_flight_.size() >= most_in_flight_) {
    if (!WriteOldest()) return false;
  }
  in_flight_.push_back(filling_);
  threads_.Submit(filling_);
  filling_.reset();
  return true;
}

bool SolveRun::WriteEverything() {
  if (!Dispatch()) return false;
  while (!in_flight_.empty()) {
    if (!WriteOldest()) return false;
  }
  return true;
}

bool SolveRun::WriteOldest() {
  const std::shared_ptr<Batch> batch = in_flight_.front();
  in_flight_.pop_front();
  threads_.WaitFor(*batch);
  if (batch->failure) std::rethrow_exception(batch->failure);
  tally_.Add(batch->tally);
  if (!out_.Write(batch->lines)) write_failed_ = true;
  return !write_failed_;
}

void SolveRun::BadInput(const std::string& where, const std::string& what) {
  bad_input_ = true;
  err_.Write(std::string(kProgram) + ": " + where + ": " + what + "\n");
}

bool SolveRun::WriteStats(Clock::duration wall) {
  using Micro = std::chrono::duration<double, std::micro>;
  const long puzzles = tally_.solved + tally_.unsolved;
  const double total_us = Micro(tally_.total).count();
  const double wall_s = Micro(wall).count() / 1e6;
  const double mean_us = puzzles > 0 ? total_us / static_cast<double>(puzzles) : 0.0;
  const double per_second = wall_s > 0 ? static_cast<double>(puzzles) / wall_s : 0.0;
  char text[256];
  std::snprintf(text, sizeof text,
                "puzzles %ld, solved %ld, unsolved %ld, total %.3f ms, mean %.1f us, "
                "worst %.1f us, wall %.3f ms, %.0f puzzles/s\n",
                puzzles, tally_.solved, tally_.unsolved, total_us / 1000.0, mean_us,
                Micro(tally_.worst).count(), wall_s * 1000.0, per_second);
  return err_.Write(text);
}

}  // namespace

int RunSudokuSolve(const std::vector<std::string>& args, const Streams& streams) {
  Options options;
  if (const auto error = ParseOptions(args, options)) {
    CheckedOutput err(streams.err, 0);
    err.Write(std::string(kProgram) + ": " + *error + "\nTry '" + kProgram + " --help'.\n");
    return kExitBadInput;
  }
  if (options.help || options.version) {
    CheckedOutput out(streams.out, 0);
    const std::string text =
        options.help ? kUsage : std::string(kProgram) + " " + kSudokuVersion + "\n";
    if (out.Write(text)) return kExitSolved;
    CheckedOutput err(streams.err, 0);
    err.Write(std::string(kProgram) + ": cannot write the results: " + out.error() + "\n");
    return kExitWriteError;
  }
  const int jobs = options.jobs > 0 ? options.jobs : CoreCount();
  SolveRun run(options, streams, jobs);
  return run.Run();
}
