// The main window as the program's handlers see it, and the toolkit's entry points that start
// it. One backend implements this on Qt; tests implement Window with a small fake.
#pragma once

#include <string>

#include "platform/grid_model.h"
#include "platform/opacity.h"

class Window {
 public:
  virtual ~Window() = default;

  // The board grid 高级表格1 of the window.
  virtual GridModel& Grid() = 0;

  // The primary screen's whole size, in pixels.
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
  // The window's outer size, and moves of one edge that keep the other edge and the size.
  virtual int WindowWidth() const = 0;
  virtual int WindowHeight() const = 0;
  virtual void SetWindowLeft(int x) = 0;
  virtual void SetWindowTop(int y) = 0;
  // The id under which SetWindowOpacity reaches this window from any thread.
  virtual WindowId WindowHandle() const = 0;

  // A short notice over the window, no dialog: it goes after about two seconds or when the
  // next command starts.
  virtual void ShowNotice(const std::string& text) = 0;
};

// What the program does on the main window's events. Each handler runs on the event thread.
struct WindowEvents {
  void (*created)(Window& window) = nullptr;  // before the window is first shown
  void (*button1_clicked)(Window& window) = nullptr;  // 按钮1 "计算"
  void (*button2_clicked)(Window& window) = nullptr;  // 按钮2 "读取"
  // The right mouse button released over 高级表格1: the button, x and y of the event.
  void (*grid_right_button_up)(Window& window, int button, int x, int y) = nullptr;
  // A text pasted or dropped over the board, (row, column) being the current cell.
  void (*text_pasted)(Window& window, const std::string& text, int row, int column) = nullptr;
  // A file dropped on the window, by its path.
  void (*file_dropped)(Window& window, const std::string& path) = nullptr;
  // What a copy puts on the clipboard, given how many board cells are selected and the one
  // that is (the current cell when none is).
  std::string (*copied_text)(Window& window, int selected_cells, int row, int column) = nullptr;
};

// Creates the main window and its controls from the design, runs events.created, then shows
// the window. A window that cannot be created is a fatal error.
void LoadMainWindow(const WindowEvents& events);

// Dispatches events on the calling thread until the last window has been destroyed.
void RunEventLoop();
