// Looks of the board grid, and its events handed to the program.
#include "platform/qt/qt_grid_view.h"

#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "platform/qt/grid_table_model.h"
#include "platform/qt/key_translation.h"
#include "platform/qt/plain_cell_delegate.h"
#include "platform/qt/qt_looks.h"
#include "platform/window_looks.h"

namespace shudu {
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

QtGridView::QtGridView(Window& window, WindowEvents& events, QWidget* parent)
    : QTableView(parent), window_(window), events_(events), model_(new GridTableModel(this)) {
  setModel(model_);
  auto* delegate = new PlainCellDelegate(this);
  delegate->SetKeyHandler(
      [this](QLineEdit& editor, const QKeyEvent& key) { return EditorKey(editor, key); });
  setItemDelegate(delegate);
  connect(delegate, &PlainCellDelegate::RightButtonReleasedOnEditor, this,
          [this](QWidget* editor, QPoint at) {
            RightButtonReleasedAt(editor->mapTo(viewport(), at));
          });
  SizeSections(horizontalHeader(), GridModel::kDefaultColumnWidth);
  SizeSections(verticalHeader(), GridModel::kDefaultRowHeight);
  // A frame would shift every cell by its width.
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setStyleSheet(
      QStringLiteral("QTableView { gridline-color: %1; }").arg(ToQColor(kGridLine).name()));
  setWordWrap(false);
  // A text too wide for its cell is drawn smaller, then clipped: "…" would hide its end.
  setTextElideMode(Qt::ElideNone);
  // Tab leaves the grid for the window's other controls.
  setTabKeyNavigation(false);
  // The program opens the editor; no key or click of Qt's own does.
  setEditTriggers(NoEditTriggers);
  setSelectionMode(ContiguousSelection);
  model_->SetBaseFont(font());
  viewport()->installEventFilter(this);
  // A reset of the model loses Qt's selection; the program's cursor is shown again.
  connect(model_, &QAbstractItemModel::modelReset, this, [this] {
    editor_ = nullptr;
    ApplyCursor();
  });
  ApplyCursor();
}

QtGridView::~QtGridView() = default;

GridModel& QtGridView::Grid() { return model_->Grid(); }

void QtGridView::ShowCursor(CellPosition current, CellRange selection) {
  current_ = current;
  selection_ = selection;
  ApplyCursor();
}

void QtGridView::ApplyCursor() {
  QItemSelectionModel* selected = selectionModel();
  selected->setCurrentIndex(model_->index(current_.row, current_.column),
                            QItemSelectionModel::NoUpdate);
  selected->select(QItemSelection(model_->index(selection_.top, selection_.left),
                                  model_->index(selection_.bottom, selection_.right)),
                   QItemSelectionModel::ClearAndSelect);
}

void QtGridView::OpenEditor(const std::string& text, bool select_all) {
  const QModelIndex index = model_->index(current_.row, current_.column);
  if (editor_ || !edit(index, AllEditTriggers, nullptr)) return;
  editor_ = qobject_cast<QLineEdit*>(indexWidget(index));
  if (!editor_) return;
  editor_->setText(QString::fromStdString(text));
  if (select_all) {
    editor_->selectAll();
  } else {
    editor_->end(false);
  }
}

std::string QtGridView::CloseEditor() {
  QLineEdit* editor = editor_;
  editor_ = nullptr;
  if (!editor) return {};
  const std::string text = editor->text().toStdString();
  QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
  return text;
}

void QtGridView::commitData(QWidget* editor) {
  if (editor == editor_) events_.EditorLeft(window_);
}

void QtGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint) {
  // Qt closes an editor by itself when it loses the focus, after handing its text over.
  if (editor == editor_) CloseEditor();
}

bool QtGridView::EditorKey(QLineEdit& editor, const QKeyEvent& key) {
  if (&editor != editor_) return false;
  const KeyPress press = ToKeyPress(key);
  if (press.key == Key::kOther) return false;
  EditorState state;
  state.at_start = editor.cursorPosition() == 0;
  state.at_end = editor.cursorPosition() == editor.text().size();
  state.has_selected_text = editor.hasSelectedText();
  return events_.EditorKeyPressed(window_, press, state);
}

// Tab and Shift+Tab come here rather than to keyPressEvent.
bool QtGridView::focusNextPrevChild(bool next) {
  if (IsEditing()) return QTableView::focusNextPrevChild(next);
  KeyPress press;
  press.key = next ? Key::kTab : Key::kBacktab;
  return events_.KeyPressed(window_, press);
}

// What an open editor passes on is no key for the board.
void QtGridView::keyPressEvent(QKeyEvent* event) {
  if (IsEditing() || !events_.KeyPressed(window_, ToKeyPress(*event))) event->ignore();
}

// Text composed by an input method is typed text too.
void QtGridView::inputMethodEvent(QInputMethodEvent* event) {
  if (event->commitString().isEmpty()) return;
  KeyPress press;
  press.text = event->commitString().toStdString();
  events_.KeyPressed(window_, press);
}

bool QtGridView::BoardCellAt(QPoint at, CellPosition& cell) const {
  const QModelIndex index = indexAt(at);
  if (!index.isValid() || !model_->Grid().IsBoardCell(index.row(), index.column())) return false;
  cell = {index.row(), index.column()};
  return true;
}

// Only the left button moves the cursor: the right one calculates and changes nothing else.
void QtGridView::mousePressEvent(QMouseEvent* event) {
  CellPosition cell;
  if (event->button() != Qt::LeftButton || !BoardCellAt(event->position().toPoint(), cell)) {
    return;
  }
  dragging_ = true;
  dragged_to_ = cell;
  events_.CellPressed(window_, cell, event->modifiers() & Qt::ShiftModifier);
}

void QtGridView::mouseMoveEvent(QMouseEvent* event) {
  CellPosition cell;
  if (!dragging_ || !(event->buttons() & Qt::LeftButton) ||
      !BoardCellAt(event->position().toPoint(), cell) || cell == dragged_to_) {
    return;
  }
  dragged_to_ = cell;
  events_.CellDraggedTo(window_, cell);
}

void QtGridView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragging_ = false;
}

void QtGridView::mouseDoubleClickEvent(QMouseEvent* event) {
  CellPosition cell;
  if (event->button() != Qt::LeftButton || !BoardCellAt(event->position().toPoint(), cell)) {
    return;
  }
  events_.CellDoubleClicked(window_, cell);
}

void QtGridView::RightButtonReleasedAt(QPoint in_viewport) {
  // The pointer may have left the window while the button was held; the window shows nothing
  // but the grid, so over the grid means inside the window.
  const QWidget* top = window();
  if (!top->rect().contains(viewport()->mapTo(top, in_viewport))) return;
  events_.GridRightButtonUp(window_, static_cast<int>(Qt::RightButton), in_viewport.x(),
                            in_viewport.y());
}

bool QtGridView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == viewport() && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton) RightButtonReleasedAt(mouse->position().toPoint());
  }
  // The view goes on with the event as usual.
  return QTableView::eventFilter(watched, event);
}

}  // namespace shudu
