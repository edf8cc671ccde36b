// A step keeps the board's texts before and after it: 81 short strings are cheaper to keep
// than to work out what each command changed, and every command is covered alike.
#include "platform/qt/board_history.h"

#include <QUndoCommand>
#include <cstddef>
#include <utility>

class BoardHistory::Step final : public QUndoCommand {
 public:
  Step(BoardHistory& history, Texts before, Texts after)
      : history_(history), before_(std::move(before)), after_(std::move(after)) {}

  void undo() override { history_.Restore(before_); }
  // The first redo comes from push(), when the change has already been made.
  void redo() override {
    if (pushed_) history_.Restore(after_);
    pushed_ = true;
  }

 private:
  BoardHistory& history_;
  Texts before_;
  Texts after_;
  bool pushed_ = false;
};

void BoardHistory::Record(const std::function<void()>& change) {
  if (depth_ > 0) {
    change();
    return;
  }
  Texts before = BoardTexts();
  ++depth_;
  change();
  --depth_;
  Texts after = BoardTexts();
  if (after != before) stack_.push(new Step(*this, std::move(before), std::move(after)));
}

BoardHistory::Texts BoardHistory::BoardTexts() const {
  Texts texts;
  for (int row = 0; row < grid_.Rows(); ++row) {
    for (int column = 0; column < grid_.Columns(); ++column) {
      if (grid_.IsBoardCell(row, column)) texts.push_back(grid_.GetCellText(row, column));
    }
  }
  return texts;
}

void BoardHistory::Restore(const Texts& texts) {
  std::size_t i = 0;
  for (int row = 0; row < grid_.Rows(); ++row) {
    for (int column = 0; column < grid_.Columns(); ++column) {
      if (!grid_.IsBoardCell(row, column)) continue;
      // The grid may have changed its size since; what the step does not know stays.
      if (i >= texts.size()) return;
      if (grid_.GetCellText(row, column) != texts[i]) grid_.SetCellText(row, column, texts[i]);
      ++i;
    }
  }
}
