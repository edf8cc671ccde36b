// The board grid 高级表格1 on Qt: a table view of the grid model's 10 x 10 cells, whose row 0
// and column 0 are the grid's own header cells, drawn like any other cell.
#pragma once

#include <QTableView>

#include "platform/grid_model.h"

class GridTableModel;

class QtGridView final : public QTableView {
  Q_OBJECT

 public:
  explicit QtGridView(QWidget* parent = nullptr);

  GridModel& Grid();
  GridTableModel& TableModel() { return *model_; }

 signals:
  // The right mouse button was released over the cells: the button and the position in the
  // view's cell area.
  void RightButtonReleased(int button, int x, int y);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ClearSelectedCells();

  GridTableModel* model_;
};
