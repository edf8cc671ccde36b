// The undo history of the board's texts: every command or edit that changes some text of a
// board cell becomes one step of a QUndoStack, whatever cells it touched.
#pragma once

#include <QUndoStack>
#include <functional>
#include <string>
#include <vector>

#include "platform/grid_model.h"

class BoardHistory {
 public:
  explicit BoardHistory(GridModel& grid) : grid_(grid) {}

  BoardHistory(const BoardHistory&) = delete;
  BoardHistory& operator=(const BoardHistory&) = delete;

  // Runs change; when it altered the text of any board cell, that becomes one step, so that
  // Undo brings back every text as it was before. A change that leaves the texts as they were
  // adds no step. A Record inside another one is part of the outer step.
  void Record(const std::function<void()>& change);

  QUndoStack& Stack() { return stack_; }

 private:
  // The texts of the board cells, row by row.
  using Texts = std::vector<std::string>;
  class Step;

  Texts BoardTexts() const;
  void Restore(const Texts& texts);

  GridModel& grid_;
  QUndoStack stack_;
  int depth_ = 0;
};
