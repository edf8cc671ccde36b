// The undo history of the board: the board cells' texts before and after each change, from
// whatever source (a key, an edit, a command, a paste, a drop, the start file), together with
// the candidate board of the steps walked on those texts. A change that leaves every text and
// the candidate board as they were adds no step. The history is bounded: it keeps the newest steps
// within kMaxSteps and kMaxBytes of texts and forgets the oldest, so that loading large files
// again and again cannot take all memory.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "logic/candidate_board.h"
#include "platform/grid_model.h"

namespace shudu {

class BoardHistory {
 public:
  static constexpr std::size_t kMaxSteps = 1000;
  static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;

  // Runs change on grid; when it altered the text of any board cell, that becomes one step,
  // so that Undo brings back every text as it was before. A Record inside another one is part
  // of the outer step. A board whose texts alone exceed kMaxBytes cannot be kept: changing it
  // (or changing to it) forgets the whole history.
  void Record(GridModel& grid, const std::function<void()>& change);

  // The candidate board that belongs to the texts now shown: the engine's digits still possible
  // in each open cell, as the steps walked so far left them; null when none is kept. A change
  // of the texts that does not set a candidate board itself drops it, since it no longer
  // describes them. SetCandidates inside a Record is part of that step; outside one it adds no
  // step (a board made from the texts alone says nothing the texts do not).
  using Candidates = std::shared_ptr<const logic::CandidateBoard>;
  const Candidates& CurrentCandidates() const { return candidates_; }
  void SetCandidates(Candidates candidates) { candidates_ = std::move(candidates); }

  // Back to the texts before the last step, or forward to those after the step last undone.
  // False, and nothing changes, when there is no such step.
  bool Undo(GridModel& grid);
  bool Redo(GridModel& grid);

  std::size_t UndoDepth() const { return next_; }
  std::size_t RedoDepth() const { return steps_.size() - next_; }
  // The texts the kept steps hold, each state counted once.
  std::size_t Bytes() const;

 private:
  // The texts of the board cells, row by row, with their size in bytes.
  struct Texts {
    std::vector<std::string> cells;
    std::size_t bytes = 0;
    Candidates candidates;  // never changed once made, so compared by identity
    bool operator==(const Texts& other) const {
      return candidates == other.candidates && cells == other.cells;
    }
  };
  using State = std::shared_ptr<const Texts>;
  struct Step {
    State before;
    State after;
  };

  static std::size_t BoardBytes(const GridModel& grid);
  State BoardTexts(const GridModel& grid) const;
  void Restore(GridModel& grid, const Texts& texts);
  // After a change: texts that changed while the candidate board stayed lose it.
  void DropStaleCandidates(const GridModel& grid, const Texts& before);
  void Push(State before, State after);

  std::deque<Step> steps_;
  std::size_t next_ = 0;  // steps_[0, next_) can be undone, steps_[next_, end) redone
  int depth_ = 0;
  Candidates candidates_;
};

}  // namespace shudu
