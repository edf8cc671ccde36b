// The main window on the Win32 API: a borderless layered popup holding the two hidden buttons
// and the board grid, which paints the GridModel itself and opens an EDIT control as the cell
// editor. Every event goes to WindowEvents; nothing here decides what it does.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/win32/drop_target.h"
#include "platform/window.h"

namespace shudu {

// One message from the thread's queue, as the program's loop handles it: the window's own
// shortcuts first, then the dialog manager (Tab between the controls, Space on a button), then
// the control it is for.
void HandleQueuedMessage(const MSG& message);

class Win32Window final : public Window, private GridModel::Listener {
 public:
  explicit Win32Window(WindowEvents& events);
  ~Win32Window() override;
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Makes the window and its controls, hidden; false when the system refuses. The window then
  // owns itself: it is deleted when it is destroyed.
  bool Create();
  void Show();

  // For the message loop: keys that belong to the whole window rather than to the control with
  // the focus. True: the message was handled and goes no further.
  bool PreTranslate(const MSG& message);

  // The window made last and not yet destroyed, for the message loop; nothing when none.
  static Win32Window* Current() { return current_window_; }

  HWND Handle() const { return window_; }
  HWND GridHandle() const { return grid_; }
  HWND ButtonHandle(bool calculate) const { return calculate ? calculate_ : read_; }
  HWND EditorHandle() const { return editor_; }
  IDropTarget* Drops() { return &drops_; }

  GridModel& Grid() override { return grid_model_; }
  int ScreenWidth() const override;
  int ScreenHeight() const override;
  ScreenArea AvailableArea() const override;
  int WindowWidth() const override;
  int WindowHeight() const override;
  void SetWindowLeft(int x) override;
  void SetWindowTop(int y) override;
  WindowId WindowHandle() const override { return opacity_id_; }
  CellPosition CurrentCell() const override { return current_; }
  CellRange Selection() const override { return selection_; }
  void ShowCursor(CellPosition current, CellRange selection) override;
  bool IsEditing() const override { return editor_ != nullptr; }
  void OpenEditor(const std::string& text, bool select_all) override;
  std::string CloseEditor() override;
  void MoveFocus(bool forward) override;
  std::string ClipboardText() const override;
  void SetClipboardText(const std::string& text) override;
  void ShowNotice(const std::string& text) override;
  void HideNotice() override;
  void StartTimer(int milliseconds) override;
  void Close() override;

 private:
  static LRESULT CALLBACK MainProcedure(HWND window, UINT message, WPARAM w, LPARAM l);
  static LRESULT CALLBACK GridProcedure(HWND window, UINT message, WPARAM w, LPARAM l);
  static LRESULT CALLBACK EditorProcedure(HWND window, UINT message, WPARAM w, LPARAM l);
  LRESULT OnMain(UINT message, WPARAM w, LPARAM l);
  LRESULT OnGrid(UINT message, WPARAM w, LPARAM l);
  LRESULT OnEditor(UINT message, WPARAM w, LPARAM l);

  // GridModel::Listener: every change repaints.
  void CellChanged(int row, int column) override;
  void RowsAboutToChange() override {}
  void RowsChanged() override;
  void RepaintAll() override;

  // Logical pixels (those of a 96-dpi screen) to the screen's, and back.
  int Scaled(int logical) const;
  int Unscaled(int physical) const;
  void PlaceControls();
  void MakeFonts();
  void ReleaseFonts();
  // The grid's face at the largest size whose character cell is at most height logical pixels.
  HFONT CellFont(int height);
  HFONT SizedFont(int height, int pixels);
  HFONT FittedFont(HDC dc, int height, const std::wstring& text, int room);
  void PaintSmallDigits(HDC dc, const RECT& cell, const GridCellLook& look);
  RECT CellRect(int row, int column) const;  // the cell without its grid lines, in the grid
  bool BoardCellAt(int x, int y, CellPosition& cell) const;
  void Paint(HDC target);
  void PaintNotice(HDC dc, void* pixels, int width, int height);
  void RightButtonReleased(POINT in_grid);
  void StopOpacityRequests();

  static Win32Window* current_window_;

  WindowEvents& events_;
  GridModel grid_model_;
  HWND window_ = nullptr;
  HWND grid_ = nullptr;
  HWND read_ = nullptr;
  HWND calculate_ = nullptr;
  HWND editor_ = nullptr;
  WNDPROC editor_default_ = nullptr;
  HWND focus_before_deactivation_ = nullptr;
  bool closing_editor_ = false;
  int dpi_ = 96;
  LOGFONTW message_font_{};
  HFONT base_font_ = nullptr;
  HFONT caption_font_ = nullptr;
  HFONT notice_font_ = nullptr;
  HFONT long_notice_font_ = nullptr;
  std::map<int, HFONT> cell_fonts_;
  std::map<std::pair<int, int>, HFONT> sized_fonts_;  // (font height, em pixels)
  CellPosition current_;
  CellRange selection_;
  bool dragging_ = false;
  CellPosition dragged_to_;
  bool right_button_held_ = false;
  wchar_t high_surrogate_ = 0;
  std::wstring notice_;
  bool notice_shown_ = false;
  WindowId opacity_id_ = 0;
  bool opacity_registered_ = false;
  DropTarget drops_;
  bool drops_registered_ = false;
};

}  // namespace shudu
