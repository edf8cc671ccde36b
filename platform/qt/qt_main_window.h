// The main window on Qt: a borderless, fixed-size widget whose face is the board grid, with
// the two command buttons lying outside the visible area, where only Tab reaches them. It implements Window
// and hands every event to the program's WindowEvents.
#pragma once

#include <QTimer>
#include <QWidget>

#include "platform/window.h"

class QPushButton;

namespace shudu {

class NoticeLabel;
class QtGridView;

class QtMainWindow final : public QWidget, public Window {
  Q_OBJECT

 public:
  // The window deletes itself when it is closed; events must outlive it.
  explicit QtMainWindow(WindowEvents& events);
  ~QtMainWindow() override;

  GridModel& Grid() override;
  int ScreenWidth() const override;
  int ScreenHeight() const override;
  ScreenArea AvailableArea() const override;
  int WindowWidth() const override;
  int WindowHeight() const override;
  void SetWindowLeft(int x) override;
  void SetWindowTop(int y) override;
  WindowId WindowHandle() const override { return opacity_id_; }
  CellPosition CurrentCell() const override;
  CellRange Selection() const override;
  void ShowCursor(CellPosition current, CellRange selection) override;
  bool IsEditing() const override;
  void OpenEditor(const std::string& text, bool select_all) override;
  std::string CloseEditor() override;
  void MoveFocus(bool forward) override;
  std::string ClipboardText() const override;
  void SetClipboardText(const std::string& text) override;
  void ShowNotice(const std::string& text) override;
  void HideNotice() override;
  void StartTimer(int milliseconds) override;
  void Close() override;

  QtGridView& GridView() { return *grid_; }
  NoticeLabel& Notice() { return *notice_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Ends opacity requests from other threads; later calls do nothing.
  void StopOpacityRequests();
  // Window-wide keys, whether the board or a button has the focus: undo, redo, copy, paste,
  // select all. An open editor keeps its own.
  void AddBoardKeys();

  WindowEvents& events_;
  QPushButton* read_button_;
  QPushButton* calculate_button_;
  QtGridView* grid_;
  NoticeLabel* notice_;
  QTimer timer_;
  WindowId opacity_id_ = 0;
  bool opacity_registered_ = false;
};

}  // namespace shudu
