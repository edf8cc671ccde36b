// The key map and the rules of the cursor, the selection, the editor and the undo history.
#include "board_window/board_rules.h"

#include <utility>

#include "board_window/board_exchange.h"
#include "board_window/board_view.h"
#include "board_window/main_window.h"
#include "board_window/puzzle_file.h"
#include "logic/techniques.h"
#include "platform/text.h"

namespace shudu {
namespace {

// The last board cell: the grid's last row and column.
CellPosition LastCell(Window& window) {
  return {window.Grid().Rows() - 1, window.Grid().Columns() - 1};
}

bool IsMove(Key key) {
  switch (key) {
    case Key::kUp:
    case Key::kDown:
    case Key::kLeft:
    case Key::kRight:
    case Key::kHome:
    case Key::kEnd:
    case Key::kPageUp:
    case Key::kPageDown:
      return true;
    default:
      return false;
  }
}

// Home and End go to the row's ends, with Ctrl to the board's.
CursorMove MoveOf(const KeyPress& key) {
  switch (key.key) {
    case Key::kUp:
      return CursorMove::kUp;
    case Key::kDown:
      return CursorMove::kDown;
    case Key::kLeft:
      return CursorMove::kLeft;
    case Key::kRight:
      return CursorMove::kRight;
    case Key::kHome:
      return key.control ? CursorMove::kBoardStart : CursorMove::kRowStart;
    case Key::kEnd:
      return key.control ? CursorMove::kBoardEnd : CursorMove::kRowEnd;
    case Key::kPageUp:
      return CursorMove::kColumnTop;
    default:
      return CursorMove::kColumnBottom;
  }
}

bool IsBoardDigit(const std::string& text) {
  return text.size() == 1 && text[0] >= '1' && text[0] <= '9';
}

// A typed character that starts an edit: anything printable. Control characters (what Ctrl
// with a letter types, DEL) are no text.
bool IsPrintable(const std::string& text) {
  if (text.empty()) return false;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return false;
  }
  return true;
}

}  // namespace

BoardRules::BoardRules(SudokuSolver& solver, std::string start_file,
                       void (*created)(Window& window))
    : solver_(solver), start_file_(std::move(start_file)), created_(created) {}

template <typename Change>
void BoardRules::RunCommand(Window& window, Change change) {
  LeaveWalk(window);
  HideNotice(window);
  CommitEditor(window);
  history_.Record(window.Grid(), [&] { change(); });
}

void BoardRules::Created(Window& window) {
  if (created_) created_(window);
  anchor_ = {1, 1};
  window.ShowCursor(anchor_, Span(anchor_, anchor_));
  // A file that cannot be read or holds no puzzle changes nothing, and so adds no step.
  if (!start_file_.empty()) {
    history_.Record(window.Grid(), [&] { OpenPuzzleFile(window, start_file_); });
  }
}

void BoardRules::CalculateClicked(Window& window) {
  RunCommand(window, [&] { OnCalculate(window, solver_); });
}

void BoardRules::ReadClicked(Window& window) {
  RunCommand(window, [&] { OnReadClicked(window); });
}

// The right button neither moves the current cell nor changes the selection: it only
// calculates.
void BoardRules::GridRightButtonUp(Window& window, int button, int x, int y) {
  RunCommand(window, [&] { OnGridRightButtonUp(window, solver_, button, x, y); });
}

bool BoardRules::KeyPressed(Window& window, const KeyPress& key) {
  if (key.key == Key::kNextStep) {
    NextStepKey(window);
    return true;
  }
  if (key.key == Key::kRate) {
    LeaveWalk(window);
    RateKey(window);
    return true;
  }
  // While a step is shown, Enter applies it; while anything of the walk is shown, Esc only
  // takes it away, so that it never closes the window with a board the user is working on.
  if (key.key == Key::kEnter && shown_step_) {
    ApplyShownStep(window);
    return true;
  }
  if (key.key == Key::kEscape && (walk_shown_ || search_)) {
    LeaveWalk(window);
    return true;
  }
  // A key that types nothing and is none of the keys above or below (a modifier held alone,
  // on its way to Ctrl+H) changes nothing, the walk included.
  if (key.key == Key::kOther && key.text.empty()) return false;
  LeaveWalk(window);
  if (IsMove(key.key)) {
    Move(window, MoveOf(key), key.shift);
    return true;
  }
  switch (key.key) {
    case Key::kTab:
    case Key::kBacktab:
      // To the hidden buttons 读取 and 计算, and from them back to the board.
      window.MoveFocus(key.key == Key::kTab && !key.shift);
      return true;
    case Key::kEscape:
      window.Close();
      return true;
    case Key::kEnter:
    case Key::kF2:
      window.OpenEditor(window.Grid().GetCellText(window.CurrentCell().row,
                                                  window.CurrentCell().column),
                        true);
      return true;
    case Key::kDelete:
    case Key::kBackspace:
      ClearSelection(window);
      return true;
    case Key::kUndo:
      HideNotice(window);
      history_.Undo(window.Grid());
      return true;
    case Key::kRedo:
      HideNotice(window);
      history_.Redo(window.Grid());
      return true;
    case Key::kCopy:
      Copy(window);
      return true;
    case Key::kPaste:
      Paste(window, window.ClipboardText());
      return true;
    case Key::kSelectAll:
      SelectAll(window);
      return true;
    default:
      break;
  }
  if (key.control) return false;
  // Space and "0" empty, as "0" stands for an empty cell in the puzzle file.
  if (key.key == Key::kSpace || key.text == "0") {
    ClearSelection(window);
    return true;
  }
  if (IsBoardDigit(key.text)) {
    SetCurrentText(window, key.text);
    return true;
  }
  // Any other character starts an edit holding it.
  if (IsPrintable(key.text)) {
    window.OpenEditor(key.text, false);
    return true;
  }
  return false;
}

bool BoardRules::EditorKeyPressed(Window& window, const KeyPress& key, EditorState state) {
  const bool plain = !key.shift && !key.control;
  switch (key.key) {
    case Key::kEnter:
      CommitEditor(window);
      return true;
    case Key::kEscape:
      window.CloseEditor();  // the text typed is dropped
      return true;
    case Key::kTab:
    case Key::kBacktab:
      // The edit is kept, then Tab does what it does on the board.
      CommitEditor(window);
      return KeyPressed(window, key);
    case Key::kUp:
    case Key::kDown:
      if (!plain) return false;
      break;
    // Left and Right move the text cursor, and leave once it stands at that end.
    case Key::kLeft:
      if (!plain || state.has_selected_text || !state.at_start) return false;
      break;
    case Key::kRight:
      if (!plain || state.has_selected_text || !state.at_end) return false;
      break;
    default:
      return false;
  }
  CommitEditor(window);
  Move(window, MoveOf(key), false);
  return true;
}

void BoardRules::EditorLeft(Window& window) { CommitEditor(window); }

void BoardRules::CellPressed(Window& window, CellPosition cell, bool shift) {
  LeaveWalk(window);
  CommitEditor(window);
  MoveTo(window, cell, shift);
}

// The current cell follows the pointer; the selection spans from where the press was.
void BoardRules::CellDraggedTo(Window& window, CellPosition cell) { MoveTo(window, cell, true); }

void BoardRules::CellDoubleClicked(Window& window, CellPosition cell) {
  LeaveWalk(window);
  CommitEditor(window);
  MoveTo(window, cell, false);
  window.OpenEditor(window.Grid().GetCellText(cell.row, cell.column), true);
}

void BoardRules::TextDropped(Window& window, const std::string& text) {
  LeaveWalk(window);
  Paste(window, text);
}

void BoardRules::FileDropped(Window& window, const std::string& path) {
  RunCommand(window, [&] { OpenPuzzleFile(window, path); });
}

// The one timer serves the notices' time and, while a search runs, asking whether it is done.
void BoardRules::TimerFired(Window& window) {
  if (search_) {
    if (search_->Done()) {
      ShowSearchResult(window);
    } else {
      window.StartTimer(kSearchWaitMilliseconds);
    }
    return;
  }
  // The walk's notices stay until the next key: this is the time of an older notice.
  if (walk_shown_) return;
  HideNotice(window);
}

void BoardRules::MoveTo(Window& window, CellPosition cell, bool extend) {
  const CellPosition last = LastCell(window);
  if (cell.row < 1 || cell.column < 1 || cell.row > last.row || cell.column > last.column) return;
  if (!extend) anchor_ = cell;
  window.ShowCursor(cell, Span(anchor_, cell));
}

void BoardRules::Move(Window& window, CursorMove move, bool extend) {
  const CellPosition last = LastCell(window);
  MoveTo(window, MovedCell(window.CurrentCell(), move, last.row, last.column), extend);
}

// Every board cell; the current cell stays, and a Shift+move spans from the first cell.
void BoardRules::SelectAll(Window& window) {
  anchor_ = {1, 1};
  window.ShowCursor(window.CurrentCell(), Span(anchor_, LastCell(window)));
}

void BoardRules::SetCurrentText(Window& window, const std::string& text) {
  const CellPosition cell = window.CurrentCell();
  history_.Record(window.Grid(), [&] { window.Grid().EditCellText(cell.row, cell.column, text); });
}

void BoardRules::ClearSelection(Window& window) {
  const CellRange cells = window.Selection();
  history_.Record(window.Grid(), [&] {
    for (int row = cells.top; row <= cells.bottom; ++row) {
      for (int column = cells.left; column <= cells.right; ++column) {
        window.Grid().EditCellText(row, column, std::string());
      }
    }
  });
}

void BoardRules::CommitEditor(Window& window) {
  if (!window.IsEditing()) return;
  const CellPosition cell = window.CurrentCell();
  const std::string text = window.CloseEditor();
  history_.Record(window.Grid(), [&] { window.Grid().EditCellText(cell.row, cell.column, text); });
}

void BoardRules::Copy(Window& window) {
  const CellPosition cell = window.CurrentCell();
  window.SetClipboardText(CopiedText(window.Grid(), window.Selection().Count(), cell.row,
                                     cell.column));
}

// An empty clipboard, or one that holds only an image, gives an empty text: nothing happens.
void BoardRules::Paste(Window& window, const std::string& text) {
  if (text.empty()) return;
  const CellPosition cell = window.CurrentCell();
  RunCommand(window, [&] { PasteText(window, text, cell.row, cell.column); });
}

void BoardRules::HideNotice(Window& window) {
  window.HideNotice();
  if (!walk_shown_) window.Grid().ClearMarks();
}

void BoardRules::ShowWalkNotice(Window& window, const std::string& text) {
  window.ShowNotice(text);
  walk_shown_ = true;
}

void BoardRules::LeaveWalk(Window& window) {
  search_ = nullptr;
  shown_step_.reset();
  if (!walk_shown_) return;
  walk_shown_ = false;
  window.HideNotice();
  window.Grid().ClearMarks();
}

// The texts as a puzzle: null, with the notice and the marks of the reason, unless it has one
// solution and an open cell.
std::shared_ptr<const logic::CandidateBoard> BoardRules::PuzzleOnGrid(Window& window) {
  const Givens givens = BoardFromGrid(window.Grid());
  if (const std::optional<BoardFault> fault = FirstFault(givens)) {
    ShowWalkNotice(window, fault->text);
    MarkFault(window.Grid(), *fault);
    return nullptr;
  }
  auto board = std::make_shared<const logic::CandidateBoard>(EngineBoard(givens));
  const int solutions = logic::CountSolutions(*board, 2);
  if (solutions != 1) {
    ShowWalkNotice(window, solutions == 0 ? kNoSolutionNotice : kSeveralSolutionsNotice);
    return nullptr;
  }
  return board;
}

std::shared_ptr<const logic::CandidateBoard> BoardRules::WalkedBoard(Window& window) {
  std::shared_ptr<const logic::CandidateBoard> board = history_.CurrentCandidates();
  if (!board) {
    board = PuzzleOnGrid(window);
    if (!board) return nullptr;
    history_.SetCandidates(board);
  }
  if (board->IsSolved()) {
    ShowWalkNotice(window, kSolvedNotice);
    return nullptr;
  }
  return board;
}

void BoardRules::NextStepKey(Window& window) {
  if (shown_step_) {
    ApplyShownStep(window);
    return;
  }
  // Pressed again before the step was found: it comes when it is found. A rating still
  // searched for is no longer wanted.
  if (search_ && search_->GetKind() == StepSearch::Kind::kNextStep) return;
  search_ = nullptr;
  // Whatever notice shows goes; the candidates stay while the walk goes on.
  window.HideNotice();
  window.Grid().ClearMarks();
  walk_shown_ = false;
  const std::shared_ptr<const logic::CandidateBoard> board = WalkedBoard(window);
  if (!board) return;
  PaintCandidates(window, *board);
  walk_shown_ = true;
  StartSearch(window, StepSearch::Kind::kNextStep, *board);
}

void BoardRules::RateKey(Window& window) {
  HideNotice(window);
  const std::shared_ptr<const logic::CandidateBoard> puzzle = PuzzleOnGrid(window);
  if (!puzzle) return;
  if (puzzle->IsSolved()) {
    ShowWalkNotice(window, kSolvedNotice);
    return;
  }
  StartSearch(window, StepSearch::Kind::kRating, *puzzle);
}

// A search that ends within about a frame shows at once; a longer one lets the window go on
// and is asked again at each tick of the timer.
void BoardRules::StartSearch(Window& window, StepSearch::Kind kind,
                             const logic::CandidateBoard& board) {
  search_ = StepSearch::Start(kind, board);
  if (search_->WaitDone(first_search_wait_)) {
    ShowSearchResult(window);
    return;
  }
  ShowWalkNotice(window, kPleaseWaitNotice);
  window.StartTimer(kSearchWaitMilliseconds);
}

void BoardRules::ShowSearchResult(Window& window) {
  const std::shared_ptr<StepSearch> search = std::move(search_);
  search_ = nullptr;
  window.HideNotice();
  if (search->GetKind() == StepSearch::Kind::kNextStep) {
    if (search->FoundStep()) {
      ShowStep(window, *search->FoundStep(), search->Board());
    } else {
      ShowWalkNotice(window, kNoStepNotice);
    }
    return;
  }
  const logic::Rating& rating = search->FoundRating();
  switch (rating.status) {
    case logic::Rating::Status::kRated:
      ShowWalkNotice(window, "难度 " + logic::TenthsText(rating.er));
      return;
    case logic::Rating::Status::kNoSolution:
      ShowWalkNotice(window, kNoSolutionNotice);
      return;
    case logic::Rating::Status::kSeveralSolutions:
      ShowWalkNotice(window, kSeveralSolutionsNotice);
      return;
    case logic::Rating::Status::kStuck:
      ShowWalkNotice(window, kNoStepNotice);
      return;
  }
}

void BoardRules::ShowStep(Window& window, const logic::Step& step,
                          const logic::CandidateBoard& board) {
  GridModel& grid = window.Grid();
  PaintCandidates(window, board);
  for (const int cell : step.cells) {
    const CellPosition at = GridCellOf(cell);
    grid.SetCellMark(at.row, at.column, CellMark::kProof);
  }
  // A cell that proves the step and changes with it shows the change.
  for (const logic::Placement& p : step.placements) {
    const CellPosition at = GridCellOf(p.cell);
    grid.SetCellMark(at.row, at.column, CellMark::kChange);
  }
  for (const logic::Removal& r : step.removals) {
    const CellPosition at = GridCellOf(r.cell);
    grid.SetCellMark(at.row, at.column, CellMark::kChange);
  }
  shown_step_ = step;
  ShowWalkNotice(window, StepNotice(step));
}

// A placement writes its digit into the cell's text; a removal changes the kept candidate
// board alone. Either way the step is one step of the history, candidates included.
void BoardRules::ApplyShownStep(Window& window) {
  const std::shared_ptr<const logic::CandidateBoard> before = history_.CurrentCandidates();
  if (!shown_step_ || !before) return;
  const logic::Step step = std::move(*shown_step_);
  shown_step_.reset();
  auto after = std::make_shared<logic::CandidateBoard>(*before);
  logic::ApplyStep(step, *after);
  GridModel& grid = window.Grid();
  window.HideNotice();
  grid.ClearMarks();
  history_.Record(grid, [&] {
    for (const logic::Placement& p : step.placements) {
      const CellPosition at = GridCellOf(p.cell);
      grid.EditCellText(at.row, at.column, DecimalText(p.digit));
    }
    history_.SetCandidates(after);
  });
  PaintCandidates(window, *after);
  walk_shown_ = true;
  if (after->IsSolved()) ShowWalkNotice(window, kSolvedNotice);
}

void BoardRules::PaintCandidates(Window& window, const logic::CandidateBoard& board) {
  for (int cell = 0; cell < 81; ++cell) {
    const CellPosition at = GridCellOf(cell);
    window.Grid().SetCellSmallDigits(at.row, at.column,
                                     board.IsOpen(cell) ? board.Candidates(cell) : 0);
  }
}

}  // namespace shudu
