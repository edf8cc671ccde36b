// The board grid 高级表格1 on Qt: a table view of the grid model's 10 x 10 cells, whose row 0
// and column 0 are the grid's own header cells, drawn like any other cell. It decides nothing:
// keys, clicks and the editor's keys go to the program's WindowEvents, and it shows the cursor
// and opens the editor when the program asks.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <string>

#include "platform/grid_model.h"
#include "platform/window.h"

namespace shudu {

class GridTableModel;

class QtGridView final : public QTableView {
  Q_OBJECT

 public:
  // window is the window the view belongs to, as the events receive it.
  QtGridView(Window& window, WindowEvents& events, QWidget* parent);
  ~QtGridView() override;

  GridModel& Grid();
  GridTableModel& TableModel() { return *model_; }

  CellPosition CurrentCell() const { return current_; }
  CellRange Selection() const { return selection_; }
  void ShowCursor(CellPosition current, CellRange selection);

  bool IsEditing() const { return !editor_.isNull(); }
  void OpenEditor(const std::string& text, bool select_all);
  std::string CloseEditor();

 protected:
  bool focusNextPrevChild(bool next) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // No move of Qt's own: the program moves the cursor.
  QModelIndex moveCursor(CursorAction, Qt::KeyboardModifiers) override { return currentIndex(); }
  // A typed character is a cell's text, never a search for a row.
  void keyboardSearch(const QString&) override {}
  // Qt's own ends of an edit (the editor losing the focus) go to the program; the view never
  // writes the model itself.
  void commitData(QWidget* editor) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  // The board cell under a point of the viewport; nothing over a header cell or outside.
  bool BoardCellAt(QPoint at, CellPosition& cell) const;
  // A right button released at a point of the viewport: a calculation when the pointer is
  // over the grid, which is anywhere in the window.
  void RightButtonReleasedAt(QPoint in_viewport);
  void ApplyCursor();
  bool EditorKey(QLineEdit& editor, const QKeyEvent& key);

  Window& window_;
  WindowEvents& events_;
  GridTableModel* model_;
  QPointer<QLineEdit> editor_;
  CellPosition current_;
  CellRange selection_;
  CellPosition dragged_to_;
  bool dragging_ = false;
};

}  // namespace shudu
