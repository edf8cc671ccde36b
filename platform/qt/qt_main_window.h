// The main window on Qt: a borderless, fixed-size widget whose face is the board grid, with
// the two command buttons of its design lying outside the visible area.
#pragma once

#include <QWidget>

#include "platform/window.h"

class NoticeLabel;
class QPushButton;
class QtGridView;

class QtMainWindow final : public QWidget, public Window {
  Q_OBJECT

 public:
  static constexpr int kWidth = 544;
  static constexpr int kHeight = 543;

  // The window deletes itself when it is closed.
  explicit QtMainWindow(const WindowEvents& events);
  ~QtMainWindow() override;

  GridModel& Grid() override;
  int ScreenWidth() const override;
  int ScreenHeight() const override;
  int WindowWidth() const override;
  int WindowHeight() const override;
  void SetWindowLeft(int x) override;
  void SetWindowTop(int y) override;
  WindowId WindowHandle() const override { return opacity_id_; }
  void ShowNotice(const std::string& text) override;

  QtGridView& GridView() { return *grid_; }
  NoticeLabel& Notice() { return *notice_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Ends opacity requests from other threads; later calls do nothing.
  void StopOpacityRequests();
  // A command is about to run: whatever the last one said has had its time.
  void HideNotice();
  // Runs a command's handler as one step of the board's undo history.
  void RunCommand(void (*handler)(Window&));
  // Ctrl+Z undoes the last step; Ctrl+Shift+Z and Ctrl+Y redo it; Ctrl+C and Ctrl+V copy and
  // paste the board.
  void AddBoardKeys();
  // A text that came in by the clipboard or a drop, handed to the program as one step.
  void TakeText(const QString& text);
  void CopyBoard();

  WindowEvents events_;
  QPushButton* button2_;
  QPushButton* button1_;
  QtGridView* grid_;
  NoticeLabel* notice_;
  WindowId opacity_id_ = 0;
  bool opacity_registered_ = false;
};
