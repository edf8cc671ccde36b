// The key map and the rules of the cursor, the selection, the editor and the undo history.
#include "board_window/board_rules.h"

#include <utility>

#include "board_window/board_exchange.h"
#include "board_window/main_window.h"
#include "board_window/puzzle_file.h"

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
  window.HideNotice();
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
      window.HideNotice();
      history_.Undo(window.Grid());
      return true;
    case Key::kRedo:
      window.HideNotice();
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
  CommitEditor(window);
  MoveTo(window, cell, shift);
}

// The current cell follows the pointer; the selection spans from where the press was.
void BoardRules::CellDraggedTo(Window& window, CellPosition cell) { MoveTo(window, cell, true); }

void BoardRules::CellDoubleClicked(Window& window, CellPosition cell) {
  CommitEditor(window);
  MoveTo(window, cell, false);
  window.OpenEditor(window.Grid().GetCellText(cell.row, cell.column), true);
}

void BoardRules::TextDropped(Window& window, const std::string& text) { Paste(window, text); }

void BoardRules::FileDropped(Window& window, const std::string& path) {
  RunCommand(window, [&] { OpenPuzzleFile(window, path); });
}

void BoardRules::TimerFired(Window& window) { window.HideNotice(); }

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
