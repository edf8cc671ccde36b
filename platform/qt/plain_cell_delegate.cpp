// The board's colours carry its meaning (the 3x3 boxes), so no state may paint over them.
#include "platform/qt/plain_cell_delegate.h"

#include <QFont>
#include <QLineEdit>

void PlainCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  QStyleOptionViewItem plain(option);
  plain.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected | QStyle::State_MouseOver);
  QStyledItemDelegate::paint(painter, plain, index);
}

QWidget* PlainCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
  QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
  // Typing into a cell then looks like the text it will become.
  if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    const QVariant font = index.data(Qt::FontRole);
    if (font.isValid()) line->setFont(font.value<QFont>());
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    if (alignment.isValid()) line->setAlignment(Qt::Alignment(alignment.toInt()));
  }
  return editor;
}
