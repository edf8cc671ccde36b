// A Window over a plain GridModel, on a screen of chosen size, that records where it was
// moved, which notices it showed, the cursor, the editor, the clipboard and the timer.
#pragma once

#include <string>
#include <vector>

#include "platform/grid_model.h"
#include "platform/window.h"

namespace shudu {

class FakeWindow final : public Window {
 public:
  static constexpr int kWidth = 544;
  static constexpr int kHeight = 543;

  // The available area is the whole screen unless set.
  explicit FakeWindow(int screen_width = 1920, int screen_height = 1080, WindowId handle = 0)
      : available{0, 0, screen_width, screen_height},
        screen_width_(screen_width),
        screen_height_(screen_height),
        handle_(handle) {}

  GridModel& Grid() override { return grid; }
  int ScreenWidth() const override { return screen_width_; }
  int ScreenHeight() const override { return screen_height_; }
  ScreenArea AvailableArea() const override { return available; }
  int WindowWidth() const override { return kWidth; }
  int WindowHeight() const override { return kHeight; }
  void SetWindowLeft(int x) override { moves.push_back("left " + std::to_string(x)); }
  void SetWindowTop(int y) override { moves.push_back("top " + std::to_string(y)); }
  WindowId WindowHandle() const override { return handle_; }
  CellPosition CurrentCell() const override { return current; }
  CellRange Selection() const override { return selection; }
  void ShowCursor(CellPosition cell, CellRange cells) override {
    current = cell;
    selection = cells;
  }
  bool IsEditing() const override { return editing; }
  void OpenEditor(const std::string& text, bool select_all) override {
    editing = true;
    editor_text = text;
    editor_cursor = text.size();
    editor_all_selected = select_all && !text.empty();
  }
  std::string CloseEditor() override {
    editing = false;
    return editor_text;
  }
  void MoveFocus(bool forward) override { focus_moves.push_back(forward ? "next" : "previous"); }
  std::string ClipboardText() const override { return clipboard; }
  void SetClipboardText(const std::string& text) override { clipboard = text; }
  void ShowNotice(const std::string& text) override {
    notices.push_back(text);
    notice_shown = true;
  }
  void HideNotice() override { notice_shown = false; }
  void StartTimer(int milliseconds) override { timer_milliseconds = milliseconds; }
  void Close() override { closed = true; }

  GridModel grid;
  ScreenArea available;
  std::vector<std::string> moves;  // "left 688", "top 134", in the order they happened
  std::vector<std::string> notices;
  bool notice_shown = false;
  CellPosition current;
  CellRange selection;
  bool editing = false;
  std::string editor_text;  // what the editor holds; a test types by changing it
  std::size_t editor_cursor = 0;  // where the editor's text cursor stands, in bytes
  bool editor_all_selected = false;
  std::vector<std::string> focus_moves;
  std::string clipboard;
  int timer_milliseconds = 0;  // 0: not started
  bool closed = false;

 private:
  int screen_width_;
  int screen_height_;
  WindowId handle_;
};

}  // namespace shudu
