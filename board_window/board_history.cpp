// A step keeps the board's texts before and after it: 81 short strings are cheaper to keep
// than to work out what each command changed, and every source of a change is covered alike.
// One step's "after" is usually the next one's "before"; they then share one copy.
#include "board_window/board_history.h"

#include <utility>

namespace shudu {

std::size_t BoardHistory::BoardBytes(const GridModel& grid) {
  std::size_t bytes = 0;
  for (int row = 0; row < grid.Rows(); ++row) {
    for (int column = 0; column < grid.Columns(); ++column) {
      if (grid.IsBoardCell(row, column)) bytes += grid.Look(row, column).text.size();
    }
  }
  return bytes;
}

BoardHistory::State BoardHistory::BoardTexts(const GridModel& grid) const {
  auto texts = std::make_shared<Texts>();
  texts->candidates = candidates_;
  for (int row = 0; row < grid.Rows(); ++row) {
    for (int column = 0; column < grid.Columns(); ++column) {
      if (!grid.IsBoardCell(row, column)) continue;
      texts->cells.push_back(grid.GetCellText(row, column));
      texts->bytes += texts->cells.back().size();
    }
  }
  return texts;
}

void BoardHistory::Restore(GridModel& grid, const Texts& texts) {
  candidates_ = texts.candidates;
  std::size_t i = 0;
  for (int row = 0; row < grid.Rows(); ++row) {
    for (int column = 0; column < grid.Columns(); ++column) {
      if (!grid.IsBoardCell(row, column)) continue;
      // The grid may have changed its size since; what the step does not know stays.
      if (i >= texts.cells.size()) return;
      if (grid.Look(row, column).text != texts.cells[i]) {
        grid.SetCellText(row, column, texts.cells[i]);
      }
      ++i;
    }
  }
}

void BoardHistory::DropStaleCandidates(const GridModel& grid, const Texts& before) {
  if (!candidates_ || candidates_ != before.candidates) return;
  std::size_t i = 0;
  for (int row = 0; row < grid.Rows(); ++row) {
    for (int column = 0; column < grid.Columns(); ++column) {
      if (!grid.IsBoardCell(row, column)) continue;
      if (i >= before.cells.size() || grid.Look(row, column).text != before.cells[i]) {
        candidates_ = nullptr;
        return;
      }
      ++i;
    }
  }
}

void BoardHistory::Record(GridModel& grid, const std::function<void()>& change) {
  if (depth_ > 0) {
    change();
    return;
  }
  ++depth_;
  // Sizes first: a board too large to keep is never copied.
  if (BoardBytes(grid) > kMaxBytes) {
    change();
    --depth_;
    steps_.clear();
    next_ = 0;
    candidates_ = nullptr;  // too large to compare; such texts hold no puzzle anyway
    return;
  }
  // The last step's texts, when the board still holds them, need no second copy.
  State before;
  if (next_ > 0) {
    State last = steps_[next_ - 1].after;
    State now = BoardTexts(grid);
    before = *now == *last ? last : now;
  } else {
    before = BoardTexts(grid);
  }
  change();
  --depth_;
  if (BoardBytes(grid) > kMaxBytes) {
    steps_.clear();
    next_ = 0;
    candidates_ = nullptr;
    return;
  }
  DropStaleCandidates(grid, *before);
  State after = BoardTexts(grid);
  if (*after == *before) return;
  Push(std::move(before), std::move(after));
}

void BoardHistory::Push(State before, State after) {
  // A new step ends every step that was undone.
  steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(next_), steps_.end());
  steps_.push_back(Step{std::move(before), std::move(after)});
  next_ = steps_.size();
  while (steps_.size() > kMaxSteps || (steps_.size() > 1 && Bytes() > kMaxBytes)) {
    steps_.pop_front();
    --next_;
  }
}

std::size_t BoardHistory::Bytes() const {
  std::size_t bytes = 0;
  const Texts* last = nullptr;
  for (const Step& step : steps_) {
    if (step.before.get() != last) bytes += step.before->bytes;
    bytes += step.after->bytes;
    last = step.after.get();
  }
  return bytes;
}

bool BoardHistory::Undo(GridModel& grid) {
  if (next_ == 0) return false;
  --next_;
  Restore(grid, *steps_[next_].before);
  return true;
}

bool BoardHistory::Redo(GridModel& grid) {
  if (next_ == steps_.size()) return false;
  Restore(grid, *steps_[next_].after);
  ++next_;
  return true;
}

}  // namespace shudu
