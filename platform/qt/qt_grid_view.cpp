// Looks and keys of the board grid. The view adds no rule of its own: what may be edited and
// how a text is stored is the grid model's business.
#include "platform/qt/qt_grid_view.h"

#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/qt/grid_table_model.h"
#include "platform/qt/plain_cell_delegate.h"

namespace {

// Qt's own header views stay hidden (the grid's header cells are model cells), but they are
// what sizes the rows and columns.
void SizeSections(QHeaderView* header, int size) {
  header->setMinimumSectionSize(1);
  header->setDefaultSectionSize(size);
  header->setSectionResizeMode(QHeaderView::Fixed);
  header->hide();
}

}  // namespace

QtGridView::QtGridView(QWidget* parent)
    : QTableView(parent), model_(new GridTableModel(this)) {
  setModel(model_);
  setItemDelegate(new PlainCellDelegate(this));
  SizeSections(horizontalHeader(), GridModel::kDefaultColumnWidth);
  SizeSections(verticalHeader(), GridModel::kDefaultRowHeight);
  // A frame would shift every cell by its width.
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setStyleSheet(QStringLiteral("QTableView { gridline-color: rgb(192, 192, 192); }"));
  setWordWrap(false);
  // Tab leaves the grid for the window's other controls.
  setTabKeyNavigation(false);
  model_->SetBaseFont(font());
  viewport()->installEventFilter(this);
}

GridModel& QtGridView::Grid() { return model_->Grid(); }

void QtGridView::keyPressEvent(QKeyEvent* event) {
  // Delete and Backspace mean "empty these cells" only while no editor is open; an open
  // editor has the keyboard focus and takes them itself.
  const bool erase = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
  if (erase && state() != EditingState && event->modifiers() == Qt::NoModifier) {
    ClearSelectedCells();
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

bool QtGridView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == viewport() && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton) {
      const QPoint at = mouse->position().toPoint();
      emit RightButtonReleased(static_cast<int>(Qt::RightButton), at.x(), at.y());
    }
  }
  // The view goes on with the event as usual.
  return QTableView::eventFilter(watched, event);
}

void QtGridView::ClearSelectedCells() {
  QModelIndexList cells = selectionModel()->selectedIndexes();
  if (cells.isEmpty() && currentIndex().isValid()) cells.append(currentIndex());
  // setData refuses the header cells.
  for (const QModelIndex& cell : cells) model_->setData(cell, QString(), Qt::EditRole);
}
