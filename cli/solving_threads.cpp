// Solving batches of puzzles, on worker threads or on the calling one.
#include "cli/solving_threads.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <system_error>

#include "cli/result_text.h"
#include "logic/rating.h"
#include "solver/fast_search.h"

namespace shudu {
namespace {

// The rating, or the steps and the solution, of one puzzle. A given outside 1..9 is one that
// no solution holds.
void RateInto(const Options& options, const Givens& givens, Batch& batch, bool first) {
  const Clock::time_point start = Clock::now();
  std::array<std::uint8_t, 81> values{};
  bool outside = false;
  for (int cell = 0; cell < 81; ++cell) {
    const std::optional<std::int32_t>& value = givens(cell % 9 + 1, cell / 9 + 1);
    if (!value) continue;
    // The range is tested on the full number before it is narrowed to a byte, where 257 would turn
    // into 1. A given outside the range leaves its cell at 0, and the flag keeps this incomplete
    // board from being explained.
    if (*value < 1 || *value > 9) outside = true;
    else values[cell] = static_cast<std::uint8_t>(*value);
  }
  logic::Explanation explanation;
  if (outside) {
    explanation.rating.status = logic::Rating::Status::kNoSolution;
  } else {
    explanation = logic::ExplainPuzzle(logic::CandidateBoard::FromGivens(values));
  }
  const Clock::duration elapsed = Clock::now() - start;
  Tally& tally = batch.tally;
  tally.total += elapsed;
  tally.worst = std::max(tally.worst, elapsed);
  const bool rated = explanation.rating.status == logic::Rating::Status::kRated;
  ++(rated ? tally.solved : tally.unsolved);
  // The separating line goes before each block except the input's first, so where one batch ends
  // and the next begins does not show in the output.
  if (options.explain && !first) batch.lines.push_back('\n');
  if (!rated || !options.explain) {
    batch.lines += logic::RatingText(explanation.rating);
  } else {
    for (const logic::Step& step : explanation.steps) batch.lines += logic::StepLine(step) + "\n";
    batch.lines += explanation.solution;
  }
  batch.lines.push_back('\n');
}

// One puzzle's printed line, by the options.
void SolveInto(SudokuSolver& solver, const Options& options, const Givens& givens, Batch& batch) {
  CellGrid result;
  const Clock::time_point start = Clock::now();
  solver.ReadFromGrid(givens);
  // Both solving calls return true on failure.
  const bool failed = options.exact ? solver.SolveStepByStep(result) : solver.Solve(result);
  // Counting solutions comes after this reading, so it is missing from the tally's times but
  // included in batch.work, which sets the batch sizes.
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
    // With a limit of 2, a count of 2 is printed as "2+" and a count of 1 as "1".
    if (count == limit) batch.lines.push_back('+');
  } else if (failed) {
    // Whatever board a failed search leaves is no answer: the window too keeps the user's
    // texts then.
    batch.lines += "no solution";
  } else {
    // A failed AppendSolutionDigits leaves lines as it was, so the candidates follow directly
    // after the previous puzzle's line.
    if (options.candidates || !AppendSolutionDigits(result, batch.lines)) {
      AppendCandidatesText(result, batch.lines);
    }
  }
  batch.lines.push_back('\n');
}

void SolveBatch(SudokuSolver& solver, const Options& options, Batch& batch) {
  const Clock::time_point start = Clock::now();
  try {
    // 82 is the 81 digits and the line end.
    batch.lines.reserve(batch.puzzles.size() * (options.candidates ? 256 : 82));
    for (std::size_t i = 0; i < batch.puzzles.size(); ++i) {
      if (options.rate || options.explain) {
        RateInto(options, batch.puzzles[i], batch, batch.first && i == 0);
      } else {
        SolveInto(solver, options, batch.puzzles[i], batch);
      }
    }
  } catch (...) {
    // An exception leaving a worker's function would end the process. It is kept in the batch
    // instead, and WriteOldest rethrows it on the calling thread when this batch's turn comes.
    batch.failure = std::current_exception();
  }
  batch.work = Clock::now() - start;
  batch.puzzles = {};
}

}  // namespace

SolvingThreads::~SolvingThreads() {
  {
    // The flag changes under the lock so that a worker cannot test it, miss the change and then
    // sleep through the notification. The lock is released before joining, because workers need it
    // to finish.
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
    // A new thread starts only when no worker is waiting and the limit is not reached. It cannot
    // take the batch before the lock is released below.
    if (idle_ == 0 && static_cast<int>(threads_.size()) < jobs_) StartThread();
    // If the start failed but older workers exist, the batch stays queued for one of them.
    if (!threads_.empty()) {
      lock.unlock();
      work_ready_.notify_one();
      return;
    }
    // The lock has been held since the push and there is no worker, so the last entry is still
    // this batch. It is taken back and solved below.
    queue_.pop_back();
  }
  SolveBatch(solver_, options_, *batch);
  Done(*batch);
}

void SolvingThreads::Done(Batch& batch) {
  batch.done = true;
  // SolveBatch has already emptied puzzles, so the tally supplies the count. A batch that failed
  // before its first result leaves the estimate alone.
  const long solved = batch.tally.solved + batch.tally.unsolved;
  if (solved == 0) return;
  // At least one tick, since zero stands for no estimate yet.
  const Clock::rep per_puzzle = std::max<Clock::rep>(1, batch.work.count() / solved);
  const Clock::rep recent = recent_per_puzzle_.load(std::memory_order_relaxed);
  // The newest batch weighs a quarter: a recent 100 and a new 200 give (300 + 200) / 4 = 125.
  recent_per_puzzle_.store(recent == 0 ? per_puzzle : (3 * recent + per_puzzle) / 4,
                           std::memory_order_relaxed);
}

Clock::duration SolvingThreads::RecentTimePerPuzzle() const {
  return Clock::duration(recent_per_puzzle_.load(std::memory_order_relaxed));
}

void SolvingThreads::WaitFor(const Batch& batch) {
  std::unique_lock lock(mutex_);
  // The flag is tested before sleeping, so a batch that is already done, such as one solved inside
  // Submit, returns at once.
  batch_done_.wait(lock, [&] { return batch.done; });
}

void SolvingThreads::StartThread() {
  try {
    // When the thread cannot start, emplace_back leaves threads_ unchanged, which is how Submit
    // sees that there may be no worker.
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
    // The wait ends with an empty queue only when stopping, so queued batches are still solved
    // before the workers leave.
    if (queue_.empty()) return;
    const std::shared_ptr<Batch> batch = queue_.front();
    queue_.pop_front();
    // Solving runs without the lock, so other workers can take batches and the caller can submit
    // more. The shared pointer keeps the batch alive meanwhile.
    lock.unlock();
    SolveBatch(solver, options_, *batch);
    lock.lock();
    // Taken under the lock again, so that done and the batch's results are visible to the thread
    // in WaitFor.
    Done(*batch);
    batch_done_.notify_all();
  }
}

}  // namespace shudu

