// Solving batches of puzzles, on worker threads or on the calling one.
#include "cli/solving_threads.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "cli/result_text.h"
#include "solver/fast_search.h"

namespace {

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
    // Whatever board a failed search leaves is no answer: the window too keeps the user's
    // texts then.
    batch.lines += "no solution";
  } else {
    std::optional<std::string> digits;
    if (!options.candidates) digits = SolutionDigits(result);
    batch.lines += digits ? *digits : CandidatesText(result);
  }
  batch.lines.push_back('\n');
}

void SolveBatch(SudokuSolver& solver, const Options& options, Batch& batch) {
  const Clock::time_point start = Clock::now();
  try {
    for (const Givens& givens : batch.puzzles) SolveInto(solver, options, givens, batch);
  } catch (...) {
    batch.failure = std::current_exception();
  }
  batch.work = Clock::now() - start;
  batch.puzzles = {};
}

}  // namespace

SolvingThreads::~SolvingThreads() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  work_ready_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void SolvingThreads::Submit(const std::shared_ptr<Batch>& batch) {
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
  Done(*batch);
}

void SolvingThreads::Done(Batch& batch) {
  batch.done = true;
  const long solved = batch.tally.solved + batch.tally.unsolved;
  if (solved == 0) return;
  const Clock::rep per_puzzle = std::max<Clock::rep>(1, batch.work.count() / solved);
  const Clock::rep recent = recent_per_puzzle_.load(std::memory_order_relaxed);
  recent_per_puzzle_.store(recent == 0 ? per_puzzle : (3 * recent + per_puzzle) / 4,
                           std::memory_order_relaxed);
}

Clock::duration SolvingThreads::RecentTimePerPuzzle() const {
  return Clock::duration(recent_per_puzzle_.load(std::memory_order_relaxed));
}

void SolvingThreads::WaitFor(const Batch& batch) {
  std::unique_lock lock(mutex_);
  batch_done_.wait(lock, [&] { return batch.done; });
}

void SolvingThreads::StartThread() {
  try {
    threads_.emplace_back([this] { Work(); });
  } catch (const std::system_error&) {
  }
}

void SolvingThreads::Work() {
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
    Done(*batch);
    batch_done_.notify_all();
  }
}

