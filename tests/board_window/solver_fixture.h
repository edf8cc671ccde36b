// A fresh program-wide solver for each test, as start-up would create it.
#pragma once

#include <gtest/gtest.h>

#include "board_window/main_window.h"
#include "solver/sudoku_solver.h"

class WithSolver : public ::testing::Test {
 protected:
  void SetUp() override { g_solver = new SudokuSolver; }
  void TearDown() override {
    delete g_solver;
    g_solver = nullptr;
  }
};
