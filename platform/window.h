// The main window as the program sees it, and what a backend tells the program. A backend
// (one folder under platform/) implements Window over its toolkit, translates the toolkit's
// events into calls of WindowEvents, and paints what Window holds; every decision about what a
// key, a click, a paste or a drop does lies with the program. Tests implement Window with a
// small fake. Nothing here names a toolkit.
#pragma once

#include <string>

#include "platform/grid_model.h"
#include "platform/opacity.h"

namespace shudu {

// A cell of the grid: row 0 and column 0 are the headers, board cells lie from 1 to 9.
struct CellPosition {
  int row = 1;
  int column = 1;
  bool operator==(const CellPosition&) const = default;
};

// A rectangle of cells, both corners included.
struct CellRange {
  int top = 1;
  int left = 1;
  int bottom = 1;
  int right = 1;
  bool operator==(const CellRange&) const = default;
  bool Contains(CellPosition cell) const {
    return cell.row >= top && cell.row <= bottom && cell.column >= left && cell.column <= right;
  }
  int Count() const { return (bottom - top + 1) * (right - left + 1); }
};

// A rectangle of screen pixels.
struct ScreenArea {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const ScreenArea&) const = default;
};

class Window {
 public:
  virtual ~Window() = default;

  // The board grid 高级表格1 of the window: its texts and looks, which the backend paints.
  virtual GridModel& Grid() = 0;

  // The primary screen's whole size, in pixels.
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
  // The part of the primary screen that windows may cover (without panels and task bars),
  // counted from the primary screen's top left corner, as SetWindowLeft and SetWindowTop are.
  virtual ScreenArea AvailableArea() const = 0;
  // The window's outer size, and moves of one edge that keep the other edge and the size.
  virtual int WindowWidth() const = 0;
  virtual int WindowHeight() const = 0;
  virtual void SetWindowLeft(int x) = 0;
  virtual void SetWindowTop(int y) = 0;
  // The id under which SetWindowOpacity reaches this window from any thread.
  virtual WindowId WindowHandle() const = 0;

  // The cursor: the current cell (where the keys go, marked by a frame) and the selected cells
  // (marked thinly), which always include the current cell. The backend only shows them.
  virtual CellPosition CurrentCell() const = 0;
  virtual CellRange Selection() const = 0;
  virtual void ShowCursor(CellPosition current, CellRange selection) = 0;

  // The cell editor over the current cell. OpenEditor shows it holding text, either all of it
  // selected (so that typing replaces it) or with the text cursor at its end; while it is open
  // the editor takes the keys that edit a text. CloseEditor hides it and returns the text it
  // held (the program decides whether that text is kept).
  virtual bool IsEditing() const = 0;
  virtual void OpenEditor(const std::string& text, bool select_all) = 0;
  virtual std::string CloseEditor() = 0;

  // The keyboard focus goes to the next (or previous) control of the window, in the order the
  // window made them: from the board to the hidden buttons and round again.
  virtual void MoveFocus(bool forward) = 0;

  // The system clipboard's text; empty when it holds none (nothing, or only an image).
  virtual std::string ClipboardText() const = 0;
  virtual void SetClipboardText(const std::string& text) = 0;

  // A short text over the middle of the window, no dialog; it stays until hidden.
  virtual void ShowNotice(const std::string& text) = 0;
  virtual void HideNotice() = 0;

  // One timer: TimerFired comes once after that many milliseconds. Starting it again replaces
  // the earlier time.
  virtual void StartTimer(int milliseconds) = 0;

  // Closes the window, which ends the event loop.
  virtual void Close() = 0;
};

// Keys as the program knows them. The backend turns the toolkit's key codes into these, with
// the modifiers held and the text the key types.
enum class Key {
  kUp, kDown, kLeft, kRight, kHome, kEnd, kPageUp, kPageDown,
  kTab, kBacktab, kEnter, kEscape, kF2, kDelete, kBackspace, kSpace,
  kUndo, kRedo, kCopy, kPaste, kSelectAll,
  kOther,  // any other key: what it types (its text) is all that counts
  kNextStep,  // Ctrl+H: the next step of the walk through the puzzle
  kRate,      // Ctrl+R: the puzzle's rating
};

struct KeyPress {
  Key key = Key::kOther;
  bool shift = false;
  bool control = false;  // Ctrl, Alt or Meta: the key is no text
  std::string text;      // the characters the key types, UTF-8; empty for none
};

// Where the editor's text cursor stood when a key came, for the keys that may leave it.
struct EditorState {
  bool at_start = false;
  bool at_end = false;
  bool has_selected_text = false;
};

// What the program does on the main window's events. Each call runs on the event thread.
class WindowEvents {
 public:
  virtual ~WindowEvents() = default;

  // Once, after the window and its controls exist and before the window is first shown.
  virtual void Created(Window& window) = 0;
  // The window's two buttons, 按钮1 "计算" and 按钮2 "读取".
  virtual void CalculateClicked(Window& window) = 0;
  virtual void ReadClicked(Window& window) = 0;
  // The right mouse button released with the pointer over 高级表格1 (anywhere in the window,
  // since the grid covers it): the button, and x and y in the grid's cell area. A release
  // elsewhere is no event.
  virtual void GridRightButtonUp(Window& window, int button, int x, int y) = 0;
  // A key on the board or on a button, while no editor is open. False: the key is none of
  // the program's, and the toolkit does with it what it does by default.
  virtual bool KeyPressed(Window& window, const KeyPress& key) = 0;
  // A key in the open editor that editing a text does not need for itself: arrows, Enter,
  // Esc, Tab. False: the editor keeps it.
  virtual bool EditorKeyPressed(Window& window, const KeyPress& key, EditorState state) = 0;
  // The editor lost the keyboard to something else (a click, another window); CloseEditor
  // gives its text.
  virtual void EditorLeft(Window& window) = 0;
  // The left mouse button pressed on a board cell (with Shift: extending the selection),
  // moved with it held to another cell, or double-clicked on one. Header cells give none.
  virtual void CellPressed(Window& window, CellPosition cell, bool shift) = 0;
  virtual void CellDraggedTo(Window& window, CellPosition cell) = 0;
  virtual void CellDoubleClicked(Window& window, CellPosition cell) = 0;
  // A text or a file dropped on the window; a file by its path's bytes, as the system gave it.
  virtual void TextDropped(Window& window, const std::string& text) = 0;
  virtual void FileDropped(Window& window, const std::string& path) = 0;
  // The window's timer ran out.
  virtual void TimerFired(Window& window) = 0;
};

// Creates the main window and its controls (the board grid, the two buttons outside the
// visible area), runs events.Created, then shows the window. A window that cannot be created
// is a fatal error. events must outlive the window.
void LoadMainWindow(WindowEvents& events);

// Dispatches events on the calling thread until the last window has been destroyed.
void RunEventLoop();

// The backend's start and end around the program: it sets itself up (the toolkit, the fatal
// error's visible report, the program's folder as the current one), runs entry(context), runs
// the exit actions while it still stands, takes itself down and returns entry's status.
int RunOnPlatform(int& argc, char** argv, int (*entry)(void* context), void* context);

}  // namespace shudu
