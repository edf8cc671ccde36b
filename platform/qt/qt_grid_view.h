// The board grid 高级表格1 on Qt: a table view of the grid model's 10 x 10 cells, whose row 0
// and column 0 are the grid's own header cells, drawn like any other cell. The keyboard and the
// mouse move only over the board cells; a digit key fills the current cell at once, and every
// change of the board's texts becomes one step of the grid's undo history.
#pragma once

#include <QTableView>
#include <memory>

#include "platform/grid_model.h"

class BoardHistory;
class GridTableModel;

class QtGridView final : public QTableView {
  Q_OBJECT

 public:
  explicit QtGridView(QWidget* parent = nullptr);
  ~QtGridView() override;

  GridModel& Grid();
  GridTableModel& TableModel() { return *model_; }
  BoardHistory& History() { return *history_; }
  bool IsEditing() const { return state() == EditingState; }
  // The selected cells of the board, without the header cells a Ctrl+A takes along.
  QModelIndexList SelectedBoardCells() const;

  // An open editor's text goes into its cell (one undo step) and the editor closes; without
  // an open editor nothing happens.
  void CommitOpenEditor();

 signals:
  // The right mouse button was released over the cells: the button and the position in the
  // view's cell area.
  void RightButtonReleased(int button, int x, int y);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Every move stays on the board cells: the header cells take no keys.
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  // A typed character is a cell's text, never a search for a row.
  void keyboardSearch(const QString&) override {}
  void commitData(QWidget* editor) override;

 private:
  void StartAtFirstCell();
  bool IsBoardIndex(const QModelIndex& index) const;
  bool OverHeaderCell(const QMouseEvent& event) const;
  void SetCurrentCellText(const QString& text);
  void ClearSelectedCells();
  void LeaveEditor(QWidget* editor, int arrow_key);

  GridTableModel* model_;
  std::unique_ptr<BoardHistory> history_;
};
