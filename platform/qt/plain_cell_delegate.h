// Paints each cell in exactly the colours its model gives: no highlight for the selected, the
// current or the hovered cell. Editors show the cell's own font and alignment.
#pragma once

#include <QStyledItemDelegate>

class PlainCellDelegate final : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
};
