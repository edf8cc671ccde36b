// The threads that solve sudoku-solve's puzzles, a batch at a time. They start as work comes,
// up to the number of jobs, so that a short input starts few; with one job, or when no thread
// can start, the calling thread solves.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cli/options.h"
#include "solver/sudoku_solver.h"

namespace shudu {

using Clock = std::chrono::steady_clock;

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
  std::size_t capacity = 0;  // the puzzles it is filled up to before it goes
  std::vector<Givens> puzzles;
  std::string lines;
  Tally tally;
  Clock::duration work{};      // the whole time its puzzles took, counting included
  std::exception_ptr failure;  // what ended the solving (exhausted memory)
  bool first = false;          // the input's first batch: no empty line before its first block
  bool done = false;
};

class SolvingThreads {
 public:
  SolvingThreads(int jobs, const Options& options) : jobs_(jobs), options_(options) {}
  // Lets every thread finish what is queued, then joins them.
  ~SolvingThreads();

  // Solves the batch on a thread of its own, or here and now.
  void Submit(const std::shared_ptr<Batch>& batch);
  // Waits until the batch is done.
  void WaitFor(const Batch& batch);
  // How long a puzzle took in the batches done last (weighted towards the newest); zero
  // before any is done.
  Clock::duration RecentTimePerPuzzle() const;

 private:
  // Under the lock. A thread that cannot start (no memory for its stack) is done without.
  void StartThread();
  void Work();
  // Under the lock, or on the calling thread alone: the batch's time goes into the estimate.
  void Done(Batch& batch);

  const int jobs_;
  const Options& options_;
  SudokuSolver solver_;  // the calling thread's, when it solves
  std::mutex mutex_;
  std::condition_variable work_ready_, batch_done_;
  std::deque<std::shared_ptr<Batch>> queue_;
  std::vector<std::thread> threads_;
  int idle_ = 0;
  bool stopping_ = false;
  std::atomic<Clock::rep> recent_per_puzzle_{0};
};

}  // namespace shudu
