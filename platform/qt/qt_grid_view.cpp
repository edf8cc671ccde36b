// Looks and keys of the board grid. The view adds no rule of its own: what may be edited and
// how a text is stored is the grid model's business.
#include "platform/qt/qt_grid_view.h"

#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "platform/qt/board_history.h"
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

// A key that means a text, not a shortcut: Shift and the keypad still type characters.
bool TypesText(const QKeyEvent& event) {
  return (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) ==
         Qt::NoModifier;
}

}  // namespace

QtGridView::QtGridView(QWidget* parent)
    : QTableView(parent),
      model_(new GridTableModel(this)),
      history_(std::make_unique<BoardHistory>(model_->Grid())) {
  setModel(model_);
  auto* delegate = new PlainCellDelegate(this);
  setItemDelegate(delegate);
  connect(delegate, &PlainCellDelegate::LeaveEditor, this, &QtGridView::LeaveEditor);
  connect(delegate, &PlainCellDelegate::RightButtonReleasedOnEditor, this,
          [this](QWidget* editor, QPoint at) {
            const QPoint in_viewport = editor->mapTo(viewport(), at);
            CommitOpenEditor();
            emit RightButtonReleased(static_cast<int>(Qt::RightButton), in_viewport.x(),
                                     in_viewport.y());
          });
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
  // Digits, 0 and Space have meanings of their own (keyPressEvent); any other character
  // starts an edit holding it.
  setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
  model_->SetBaseFont(font());
  viewport()->installEventFilter(this);
  // A new model content loses the current cell; the keys start again from row 1, column 1.
  // Connected after setModel, so that it runs after the selection model has reset itself.
  connect(model_, &QAbstractItemModel::modelReset, this, &QtGridView::StartAtFirstCell);
  StartAtFirstCell();
}

QtGridView::~QtGridView() = default;

GridModel& QtGridView::Grid() { return model_->Grid(); }

void QtGridView::CommitOpenEditor() {
  if (state() != EditingState) return;
  QWidget* editor = indexWidget(currentIndex());
  if (!editor) return;
  commitData(editor);
  closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void QtGridView::keyPressEvent(QKeyEvent* event) {
  // An open editor has the keyboard; what it passes on is not a command for the board.
  if (state() == EditingState || !TypesText(*event)) {
    QTableView::keyPressEvent(event);
    return;
  }
  const QString text = event->text();
  if (text.size() == 1 && text[0] >= u'1' && text[0] <= u'9') {
    SetCurrentCellText(text);
    return;
  }
  // "0" is an empty cell in the puzzle file, so the 0 key empties too.
  switch (event->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
    case Qt::Key_Space:
    case Qt::Key_0:
      ClearSelectedCells();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      edit(currentIndex());
      return;
    default:
      QTableView::keyPressEvent(event);
  }
}

bool QtGridView::OverHeaderCell(const QMouseEvent& event) const {
  const QModelIndex index = indexAt(event.position().toPoint());
  return index.isValid() && !IsBoardIndex(index);
}

// The few pixels of header cells inside the window are no place for the cursor.
void QtGridView::mousePressEvent(QMouseEvent* event) {
  if (OverHeaderCell(*event)) return;
  QTableView::mousePressEvent(event);
}

void QtGridView::mouseMoveEvent(QMouseEvent* event) {
  if (OverHeaderCell(*event)) return;
  QTableView::mouseMoveEvent(event);
}

void QtGridView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (OverHeaderCell(*event)) return;
  QTableView::mouseDoubleClickEvent(event);
}

bool QtGridView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == viewport() && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton) {
      // The calculation reads the texts: a pending edit belongs in them first.
      CommitOpenEditor();
      const QPoint at = mouse->position().toPoint();
      emit RightButtonReleased(static_cast<int>(Qt::RightButton), at.x(), at.y());
    }
  }
  // The view goes on with the event as usual.
  return QTableView::eventFilter(watched, event);
}

QModelIndex QtGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const GridModel& grid = model_->Grid();
  const int last_row = grid.Rows() - 1;
  const int last_column = grid.Columns() - 1;
  if (last_row < 1) return {};
  const QModelIndex current = currentIndex();
  int row = current.isValid() ? std::clamp(current.row(), 1, last_row) : 1;
  int column = current.isValid() ? std::clamp(current.column(), 1, last_column) : 1;
  const bool whole_board = modifiers & Qt::ControlModifier;
  switch (action) {
    case MoveUp:
      row = std::max(row - 1, 1);
      break;
    case MoveDown:
      row = std::min(row + 1, last_row);
      break;
    case MoveLeft:
      column = std::max(column - 1, 1);
      break;
    case MoveRight:
      column = std::min(column + 1, last_column);
      break;
    case MoveHome:
      if (whole_board) row = 1;
      column = 1;
      break;
    case MoveEnd:
      if (whole_board) row = last_row;
      column = last_column;
      break;
    case MovePageUp:
      row = 1;
      break;
    case MovePageDown:
      row = last_row;
      break;
    // Reading order, as an editor's Tab moves on; the board's ends stop it.
    case MoveNext:
      if (column < last_column) {
        ++column;
      } else if (row < last_row) {
        ++row;
        column = 1;
      }
      break;
    case MovePrevious:
      if (column > 1) {
        --column;
      } else if (row > 1) {
        --row;
        column = last_column;
      }
      break;
  }
  return model_->index(row, column);
}

void QtGridView::StartAtFirstCell() {
  const QModelIndex first = model_->index(1, 1);
  if (first.isValid()) setCurrentIndex(first);
}

void QtGridView::commitData(QWidget* editor) {
  history_->Record([&] { QTableView::commitData(editor); });
}

bool QtGridView::IsBoardIndex(const QModelIndex& index) const {
  return model_->Grid().IsBoardCell(index.row(), index.column());
}

QModelIndexList QtGridView::SelectedBoardCells() const {
  QModelIndexList cells = selectionModel()->selectedIndexes();
  cells.removeIf([this](const QModelIndex& cell) { return !IsBoardIndex(cell); });
  return cells;
}

void QtGridView::SetCurrentCellText(const QString& text) {
  const QModelIndex current = currentIndex();
  history_->Record([&] { model_->setData(current, text, Qt::EditRole); });
}

void QtGridView::ClearSelectedCells() {
  QModelIndexList cells = selectionModel()->selectedIndexes();
  if (cells.isEmpty() && currentIndex().isValid()) cells.append(currentIndex());
  // setData refuses the header cells.
  history_->Record([&] {
    for (const QModelIndex& cell : cells) model_->setData(cell, QString(), Qt::EditRole);
  });
}

void QtGridView::LeaveEditor(QWidget* editor, int arrow_key) {
  if (indexWidget(currentIndex()) != editor) return;
  CursorAction towards = MoveDown;
  if (arrow_key == Qt::Key_Up) towards = MoveUp;
  if (arrow_key == Qt::Key_Left) towards = MoveLeft;
  if (arrow_key == Qt::Key_Right) towards = MoveRight;
  CommitOpenEditor();
  setCurrentIndex(moveCursor(towards, Qt::NoModifier));
}
