// The board's colours carry its meaning (the 3x3 boxes), so no state may paint over them; the
// marks that say where the keys go stay in a band along the cell's edges.
#include "platform/qt/plain_cell_delegate.h"

#include <QFont>
#include <QBrush>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QStyle>
#include <algorithm>

#include "platform/grid_model.h"
#include "platform/qt/grid_table_model.h"
#include "platform/qt/qt_looks.h"
#include "platform/window_looks.h"

namespace shudu {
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

// Digit d at its place of a 3 x 3 layout inside the band of the marks: 1 top left, 9 bottom
// right, as on a telephone's keys.
void PaintSmallDigits(QPainter* painter, const QRect& cell, int digits, const QFont& face,
                      const QColor& colour) {
  const QRect inside = cell.adjusted(kMarkBand, kMarkBand, -kMarkBand, -kMarkBand);
  const int width = inside.width() / 3;
  const int height = inside.height() / 3;
  QFont font = face;
  font.setPixelSize(std::max(1, height - kSmallDigitGap));
  painter->save();
  painter->setFont(font);
  painter->setPen(colour);
  for (int d = 1; d <= 9; ++d) {
    if (!(digits & (1 << (d - 1)))) continue;
    const QRect place(inside.left() + (d - 1) % 3 * width, inside.top() + (d - 1) / 3 * height,
                      width, height);
    painter->drawText(place, Qt::AlignCenter, QString::number(d));
  }
  painter->restore();
}

}  // namespace

// A text wider than the cell steps down in size until it fits or reaches the smallest size;
// the style then clips it at the cell's edge, since nothing is elided.
void PlainCellDelegate::initStyleOption(QStyleOptionViewItem* option,
                                        const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  option->textElideMode = Qt::ElideNone;
  if (option->text.isEmpty()) return;
  const QStyle* style = option->widget ? option->widget->style() : nullptr;
  const int margin =
      (style ? style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option->widget) : 0) + 1;
  const int room = option->rect.width() - 2 * margin;
  QFont font = option->font;
  int size = font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
  while (size > kSmallestTextPixels && QFontMetrics(font).horizontalAdvance(option->text) > room) {
    font.setPixelSize(--size);
  }
  option->font = font;
  option->fontMetrics = QFontMetrics(font);
}

void PlainCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  QStyleOptionViewItem plain(option);
  plain.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected | QStyle::State_MouseOver);
  QStyledItemDelegate::paint(painter, plain, index);
  // Header cells take no keys, so they carry no marks.
  if (!(index.flags() & Qt::ItemIsEditable)) return;
  const int digits = index.data(GridTableModel::kSmallDigitsRole).toInt();
  if (digits != 0 && index.data(Qt::DisplayRole).toString().isEmpty()) {
    const QVariant font = index.data(Qt::FontRole);
    PaintSmallDigits(painter, option.rect, digits,
                     font.isValid() ? font.value<QFont>() : option.font,
                     index.data(Qt::ForegroundRole).value<QBrush>().color());
  }
  if (option.state & QStyle::State_HasFocus) {
    PaintFrame(painter, option.rect, kFocusFrameWidth, ToQColor(kMarkColour));
  } else if (option.state & QStyle::State_Selected) {
    PaintFrame(painter, option.rect, kSelectionFrameWidth, ToQColor(kMarkColour));
  }
  // A step's frame goes over the cursor's: it is there only until the next key.
  switch (static_cast<CellMark>(index.data(GridTableModel::kMarkRole).toInt())) {
    case CellMark::kProof:
      PaintFrame(painter, option.rect, kFocusFrameWidth, ToQColor(kProofColour));
      break;
    case CellMark::kChange:
      PaintFrame(painter, option.rect, kFocusFrameWidth, ToQColor(kChangeColour));
      break;
    case CellMark::kNone:
      break;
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

}  // namespace shudu
