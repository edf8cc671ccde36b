// A fresh solver for each test, as start-up creates the program's, and the two calculate
// commands on it in the shape a window's events take them.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "board_window/main_window.h"
#include "platform/window.h"
#include "solver/sudoku_solver.h"

namespace shudu {

class WithSolver : public ::testing::Test {
 public:
  static SudokuSolver& Solver() { return *solver_; }
  static void CalculateCommand(Window& window) { OnCalculate(window, *solver_); }
  static void RightButtonUpCommand(Window& window, int button, int x, int y) {
    OnGridRightButtonUp(window, *solver_, button, x, y);
  }

 protected:
  void SetUp() override { solver_ = std::make_unique<SudokuSolver>(); }
  void TearDown() override { solver_.reset(); }

 private:
  static inline std::unique_ptr<SudokuSolver> solver_;
};

}  // namespace shudu
