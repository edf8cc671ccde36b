// Paints each cell in exactly the colours its model gives: no highlight for the selected, the
// current or the hovered cell. Instead a board cell shows the program's own marks along its
// edges: a frame on the current cell while the view has the focus, a thin one on the other
// selected cells. Editors show the cell's own font and alignment, and the arrow keys leave
// them once the text cursor cannot go further.
#pragma once

#include <QColor>
#include <QPoint>
#include <QStyledItemDelegate>

class PlainCellDelegate final : public QStyledItemDelegate {
  Q_OBJECT

 public:
  // The marks lie within the outer kMarkBand pixels of the cell, clear of the box colour
  // that the middle shows and of the digit.
  static constexpr int kMarkBand = 4;
  static constexpr int kFocusFrameWidth = 3;
  static constexpr int kSelectionFrameWidth = 1;
  static inline const QColor kMarkColour{0, 0, 128};

  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;

 signals:
  // An arrow key (Qt::Key_Up, _Down, _Left, _Right) that the editor's text cursor cannot
  // follow: the edit is to be committed and the current cell to move that way.
  void LeaveEditor(QWidget* editor, int arrow_key);
  // The right mouse button was released over the editor, at a position in the editor.
  void RightButtonReleasedOnEditor(QWidget* editor, QPoint at);

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;
};
