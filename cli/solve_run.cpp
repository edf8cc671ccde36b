// sudoku-solve: the inputs, the batches in flight and the output, in input order.
//
// The calling thread reads the inputs as streams, in pieces, and gathers the puzzles into
// batches; solving threads take the batches in turn; the calling thread writes each batch's
// lines as soon as it and every batch before it are done, and everything it has whenever a
// read would wait. At most a few batches per thread are in flight, so memory does not grow
// with the input, and the output is the same for any number of threads. A batch holds about
// a fixed amount of work, by the time the last puzzles took: so a short input of heavy
// puzzles still spreads over every thread, while light ones go in batches large enough that
// handing them out costs next to nothing.
#include "cli/solve_run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>

#include "cli/line_input.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/puzzle_stream.h"
#include "cli/solving_threads.h"
#include "platform/files.h"
#include "platform/threads.h"
#include "puzzle_formats/givens.h"
#include "puzzle_formats/puzzle_file.h"
#include "solver/search_paths.h"
#include "solver/sudoku_solver.h"
#include "version.h"

namespace shudu {
namespace {

constexpr const char* kProgram = "sudoku-solve";
constexpr const char* kStdinName = "<stdin>";
// The solving time a batch is made to hold: far more than handing it to a thread costs, and
// little enough that the last batches of a run keep every thread busy to the end.
constexpr Clock::duration kBatchWork = std::chrono::microseconds(500);
// The most puzzles a batch holds, which bounds the memory in flight.
constexpr std::size_t kLargestBatch = 128;
constexpr std::size_t kBatchesPerJob = 4;
constexpr std::size_t kOutputBuffer = 64 * 1024;
// --grid reads a cell's text only for the number it begins with, so an item's start is enough.
constexpr std::size_t kKeptPerItem = 64 * 1024;

class SolveRun {
 public:
  SolveRun(const Options& options, const Streams& streams, int jobs)
      : options_(options),
        streams_(streams),
        out_(streams.out, IsTerminal(streams.out) ? 0 : kOutputBuffer),
        err_(streams.err, 0),
        output_(RegularFileIdentity(streams.out)),
        threads_(jobs, options),
        jobs_(jobs),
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
  std::size_t NextBatchSize() const;
  bool Dispatch();
  bool WriteOldest();
  // Solves and writes every puzzle read so far.
  bool WriteEverything();
  void BadInput(const std::string& where, const std::string& what);
  bool WriteStats(Clock::duration wall);

  const Options& options_;
  const Streams& streams_;
  CheckedOutput out_, err_;
  // The file the results go to, taken before any input is opened.
  const std::optional<FileIdentity> output_;
  SolvingThreads threads_;
  const int jobs_;
  const std::size_t most_in_flight_;
  std::shared_ptr<Batch> filling_;
  std::deque<std::shared_ptr<Batch>> in_flight_;
  Tally tally_;
  bool bad_input_ = false;
  bool any_batch_ = false;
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
  File opened;
  if (input.path != "-") {
    std::string why;
    opened = OpenForReading(input.path, FileKinds::kRegularOrPipe, why);
    if (!opened.IsOpen()) return {false, why};
  }
  const File& file = input.path == "-" ? streams_.in : opened;
  // Reading the file the results go to would read them back, without end.
  if (output_ && RegularFileIdentity(file) == output_) {
    return {false, "input file is output file"};
  }
  // A read that would wait means a slow writer (or a person typing): what has come so far is
  // solved and printed first, as a filter in a pipeline does.
  return ReadWholeFile(file, sink, [&] {
    if (WriteEverything() && out_.Flush()) return true;
    write_failed_ = true;
    return false;
  });
}

void SolveRun::ReadLines(const Input& input) {
  const std::string name = input.path == "-" ? kStdinName : input.path;
  PuzzleStream puzzles([&](const PuzzleCells& cells) { return Add(GivensOf(cells)); },
                       [&](long line, const std::string& what) {
                         BadInput(name + ":" + std::to_string(line), what);
                       });
  LineSplitter lines([&](const InputLine& line) { return puzzles.Take(line); });
  const FileRead read = ReadFrom(input, [&](std::string_view bytes) {
    if (!lines.Take(bytes)) return Wanted::kEnough;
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

// As the window's read command and calculation read a file, through the same rules, keeping
// only a start of each item. A file that cannot be read whole gives no puzzle.
void SolveRun::ReadGrid(const Input& input) {
  const std::string name = input.path == "-" ? kStdinName : input.path;
  PuzzleTextReader reader(kKeptPerItem);
  const FileRead read = ReadFrom(input, [&](std::string_view bytes) {
    return reader.Take(bytes) ? Wanted::kMore : Wanted::kEnough;
  });
  if (write_failed_) return;
  if (!read.read) {
    BadInput(name, read.error);
    return;
  }
  reader.Finish();
  Add(GivensOf(std::move(reader).Texts()));
}

bool SolveRun::Add(const Givens& givens) {
  if (write_failed_) return false;
  if (!filling_) {
    filling_ = std::make_shared<Batch>();
    filling_->capacity = NextBatchSize();
    filling_->puzzles.reserve(filling_->capacity);
    filling_->first = !any_batch_;
    any_batch_ = true;
  }
  filling_->puzzles.push_back(givens);
  if (filling_->puzzles.size() < filling_->capacity) return true;
  return Dispatch();
}

// About kBatchWork of solving, by the time the puzzles solved last took; a single puzzle while
// none is known, so that the first puzzles reach every thread.
std::size_t SolveRun::NextBatchSize() const {
  if (jobs_ == 1) return kLargestBatch;
  const Clock::duration per_puzzle = threads_.RecentTimePerPuzzle();
  if (per_puzzle <= Clock::duration::zero()) return 1;
  const auto size = static_cast<std::size_t>(kBatchWork / per_puzzle);
  return std::clamp<std::size_t>(size, 1, kLargestBatch);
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
  const char* search = options_.exact ? "step by step" : ActiveSearchPath().name;
  char text[320];
  std::snprintf(text, sizeof text,
                "puzzles %ld, solved %ld, unsolved %ld, total %.3f ms, mean %.1f us, "
                "worst %.1f us, wall %.3f ms, %.0f puzzles/s, search %s\n",
                puzzles, tally_.solved, tally_.unsolved, total_us / 1000.0, mean_us,
                Micro(tally_.worst).count(), wall_s * 1000.0, per_second, search);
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
  if (options.baseline) ForceBaselineSearchPath();
  if (options.help || options.version) {
    CheckedOutput out(streams.out, 0);
    const std::string text =
        options.help ? kUsage : std::string(kProgram) + " " + kSudokuVersion + "\n";
    if (out.Write(text)) return kExitSolved;
    CheckedOutput err(streams.err, 0);
    err.Write(std::string(kProgram) + ": cannot write the results: " + out.error() + "\n");
    return kExitWriteError;
  }
  const int jobs = options.jobs > 0 ? options.jobs : UsableProcessors();
  SolveRun run(options, streams, jobs);
  return run.Run();
}

}  // namespace shudu
