// The program's rules for the board window, for every backend: what each key, click, edit,
// paste and drop does to the current cell, the selection, the texts and the editor; which
// commands run on which events; and that every change of the board, from any source, is one
// step of the undo history. A backend only translates its toolkit's events into these calls.
#pragma once

#include <string>

#include "board_window/board_cursor.h"
#include "board_window/board_history.h"
#include "board_window/main_window.h"
#include "platform/window.h"
#include "solver/sudoku_solver.h"

class BoardRules final : public WindowEvents {
 public:
  // The calculations run on solver; start_file, unless empty, is opened once the board is set
  // up, as one undo step back to the empty board. created sets the window up (tests may leave
  // out the placement and the fade-in, which runs once per process).
  explicit BoardRules(SudokuSolver& solver, std::string start_file = {},
                      void (*created)(Window& window) = OnWindowCreated);

  // created, the cursor on row 1, column 1, then the start file.
  void Created(Window& window) override;
  void CalculateClicked(Window& window) override;
  void ReadClicked(Window& window) override;
  void GridRightButtonUp(Window& window, int button, int x, int y) override;
  bool KeyPressed(Window& window, const KeyPress& key) override;
  bool EditorKeyPressed(Window& window, const KeyPress& key, EditorState state) override;
  void EditorLeft(Window& window) override;
  void CellPressed(Window& window, CellPosition cell, bool shift) override;
  void CellDraggedTo(Window& window, CellPosition cell) override;
  void CellDoubleClicked(Window& window, CellPosition cell) override;
  void TextDropped(Window& window, const std::string& text) override;
  void FileDropped(Window& window, const std::string& path) override;
  void TimerFired(Window& window) override;

  const BoardHistory& History() const { return history_; }

 private:
  // A command: the last notice has had its time, an open edit is kept first, and whatever
  // the command changes on the board is one step.
  template <typename Change>
  void RunCommand(Window& window, Change change);
  // Moves the current cell; with extend the selection spans from the anchor to it, otherwise
  // it is the new current cell alone.
  void MoveTo(Window& window, CellPosition cell, bool extend);
  void Move(Window& window, CursorMove move, bool extend);
  void SelectAll(Window& window);
  void SetCurrentText(Window& window, const std::string& text);
  void ClearSelection(Window& window);
  // The open editor's text goes into the current cell, as one step; nothing without one.
  void CommitEditor(Window& window);
  void Copy(Window& window);
  void Paste(Window& window, const std::string& text);

  SudokuSolver& solver_;
  std::string start_file_;
  void (*created_)(Window& window);
  BoardHistory history_;
  CellPosition anchor_;  // where the selection started: a click, or a move without Shift
};
