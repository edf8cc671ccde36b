// The board's colours carry its meaning (the 3x3 boxes), so no state may paint over them; the
// marks that say where the keys go stay in a band along the cell's edges.
#include "platform/qt/plain_cell_delegate.h"

#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

namespace {

// A frame of the given width along the inside of rect.
void PaintFrame(QPainter* painter, const QRect& rect, int width, const QColor& colour) {
  const QRegion frame = QRegion(rect).subtracted(rect.adjusted(width, width, -width, -width));
  for (const QRect& part : frame) painter->fillRect(part, colour);
}

// The keys of an open editor that the program may want: the rest only edit the text.
bool MayLeaveEditor(int key) {
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return true;
    default:
      return false;
  }
}

}  // namespace

void PlainCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  QStyleOptionViewItem plain(option);
  plain.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected | QStyle::State_MouseOver);
  QStyledItemDelegate::paint(painter, plain, index);
  // Header cells take no keys, so they carry no marks.
  if (!(index.flags() & Qt::ItemIsEditable)) return;
  if (option.state & QStyle::State_HasFocus) {
    PaintFrame(painter, option.rect, kFocusFrameWidth, kMarkColour);
  } else if (option.state & QStyle::State_Selected) {
    PaintFrame(painter, option.rect, kSelectionFrameWidth, kMarkColour);
  }
}

QWidget* PlainCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
  QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
  // Over the grid the right button calculates; the editor's own menu would hide that.
  editor->setContextMenuPolicy(Qt::PreventContextMenu);
  // Typing into a cell then looks like the text it will become.
  if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    const QVariant font = index.data(Qt::FontRole);
    if (font.isValid()) line->setFont(font.value<QFont>());
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    if (alignment.isValid()) line->setAlignment(Qt::Alignment(alignment.toInt()));
  }
  return editor;
}

// The program gives the editor its text when it opens it, and nothing changes it afterwards.
void PlainCellDelegate::setEditorData(QWidget*, const QModelIndex&) const {}

bool PlainCellDelegate::eventFilter(QObject* object, QEvent* event) {
  auto* line = qobject_cast<QLineEdit*>(object);
  if (line && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (MayLeaveEditor(key->key()) && key_handler_ && key_handler_(*line, *key)) return true;
  }
  if (line && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton) {
      emit RightButtonReleasedOnEditor(line, mouse->position().toPoint());
      return true;
    }
  }
  return QStyledItemDelegate::eventFilter(object, event);
}
