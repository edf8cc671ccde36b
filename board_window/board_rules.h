// The program's rules for the board window, for every backend: what each key, click, edit,
// paste and drop does to the current cell, the selection, the texts and the editor; which
// commands run on which events; and that every change of the board, from any source, is one
// step of the undo history; and the walk through a puzzle step by step (Ctrl+H shows the next
// step, Ctrl+H again or Enter applies it, Ctrl+R rates the puzzle). A backend only translates
// its toolkit's events into these calls.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "board_window/board_cursor.h"
#include "board_window/board_history.h"
#include "board_window/board_steps.h"
#include "board_window/main_window.h"
#include "platform/window.h"
#include "solver/sudoku_solver.h"

namespace shudu {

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
  // A step or a rating is being searched for on a worker thread; TimerFired shows it once
  // found.
  bool Searching() const { return search_ != nullptr; }
  const std::optional<logic::Step>& ShownStep() const { return shown_step_; }

  // How long the event thread waits for a search before it lets the window go on, and how
  // often it then asks again: about a frame.
  static constexpr int kSearchWaitMilliseconds = 16;
  // Tests shorten the first wait to see a search go on while the window does.
  void SetFirstSearchWait(int milliseconds) { first_search_wait_ = milliseconds; }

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

  // Ctrl+H: applies the step shown, or looks for the next one. Ctrl+R: the rating.
  void NextStepKey(Window& window);
  void RateKey(Window& window);
  // The texts as a puzzle with one solution; null, with the notice saying why, otherwise.
  std::shared_ptr<const logic::CandidateBoard> PuzzleOnGrid(Window& window);
  // The board the steps walk on: the one kept beside these texts, else one made from them.
  // Null, with the notice shown, when the texts hold no puzzle with one solution or are solved.
  std::shared_ptr<const logic::CandidateBoard> WalkedBoard(Window& window);
  void StartSearch(Window& window, StepSearch::Kind kind, const logic::CandidateBoard& board);
  void ShowSearchResult(Window& window);
  void ShowStep(Window& window, const logic::Step& step, const logic::CandidateBoard& board);
  void ApplyShownStep(Window& window);
  // The small digits of the board's open cells.
  void PaintCandidates(Window& window, const logic::CandidateBoard& board);
  // A notice of the walk: it stays until the next key or click.
  void ShowWalkNotice(Window& window, const std::string& text);
  // Any other key, a click or a command: the step, the candidates and their notice go, and a
  // search still running is no longer wanted.
  void LeaveWalk(Window& window);
  // The notice goes, and the marks that came with a calculation's notice.
  void HideNotice(Window& window);

  SudokuSolver& solver_;
  std::string start_file_;
  void (*created_)(Window& window);
  BoardHistory history_;
  CellPosition anchor_;  // where the selection started: a click, or a move without Shift
  std::shared_ptr<StepSearch> search_;  // the search whose result is wanted
  std::optional<logic::Step> shown_step_;
  int first_search_wait_ = kSearchWaitMilliseconds;
  bool walk_shown_ = false;  // candidates, a step or a notice of the walk are on the board
};

}  // namespace shudu
