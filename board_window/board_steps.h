// What the window tells about a puzzle beyond its solution: the next step a person would take
// (the engine's candidate board, the step's cells and its name in Chinese), the puzzle's rating,
// and why a board has no solution when its texts show it. The search for a step or a rating may
// take longer than a frame, so it runs on a worker thread; the event thread only asks whether
// it is done (or, when no worker can start, waits for it).
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "logic/candidate_board.h"
#include "logic/rating.h"
#include "logic/step.h"
#include "platform/window.h"
#include "solver/sudoku_solver.h"

namespace shudu {

inline constexpr const char* kSolvedNotice = "已完成";
inline constexpr const char* kPleaseWaitNotice = "请稍候";
// No technique moves on the board (the engine's last resort, trial, always does).
inline constexpr const char* kNoStepNotice = "没有下一步";

// The first reason, in reading order of the cells, why a board read as the calculation reads
// it cannot be solved: a cell whose value lies outside 1-9, then a digit twice in a row, a
// column or a box. text is the whole notice ("无解：第1行有两个5"), cells the cells it names.
struct BoardFault {
  std::string text;
  std::vector<CellPosition> cells;
};
std::optional<BoardFault> FirstFault(const Givens& givens);
// The fault's cells get the red frame, and its text goes to standard error.
void MarkFault(GridModel& grid, const BoardFault& fault);

// Grid cell (row, column) of an engine cell, and back.
CellPosition GridCellOf(int cell);
int EngineCellOf(CellPosition cell);

// The givens as the engine's board; only for givens FirstFault finds no fault in.
logic::CandidateBoard EngineBoard(const Givens& givens);

// The notice for a step: its Chinese name, what proves it, what it changes,
// "X-Wing：第2、7行，第5、8列的4 → 去掉 r1c5、r9c5 的4".
std::string StepNotice(const logic::Step& step);

// One search on a worker thread: the next step on a board, or the rating of a puzzle. The job
// is shared by the event thread and its worker, so that neither outlives what it reads; the
// worker touches nothing else, least of all the window.
class StepSearch {
 public:
  enum class Kind { kNextStep, kRating };

  // Starts the worker. When no thread can start, the search runs on the calling thread and
  // is done when this returns.
  static std::shared_ptr<StepSearch> Start(Kind kind, const logic::CandidateBoard& board);
  // While held, every worker waits at its start: a test sees the window while a search is
  // sure to be running, whatever the machine's load. A search on the calling thread does not
  // wait.
  static void HoldWorkers(bool hold);

  Kind GetKind() const { return kind_; }
  const logic::CandidateBoard& Board() const { return board_; }
  // Whether the worker is done, waiting at most that long for it.
  bool WaitDone(int milliseconds);
  bool Done() const { return done_.load(std::memory_order_acquire); }
  // Only once Done.
  const std::optional<logic::Step>& FoundStep() const { return step_; }
  const logic::Rating& FoundRating() const { return rating_; }

 private:
  StepSearch(Kind kind, const logic::CandidateBoard& board) : kind_(kind), board_(board) {}
  static void Run(void* context);
  void Search();

  const Kind kind_;
  const logic::CandidateBoard board_;
  std::optional<logic::Step> step_;
  logic::Rating rating_;
  std::atomic<bool> done_{false};
  std::mutex mutex_;
  std::condition_variable finished_;
};

}  // namespace shudu
