// Paints each cell in exactly the colours its model gives: no highlight for the selected, the
// current or the hovered cell. Instead a board cell shows the program's own marks along its
// edges: a frame on the current cell while the view has the focus, a thin one on the other
// selected cells, and the frames of a step shown (green for the cells that prove it, red for
// those it changes). An empty cell may show small digits in a 3 x 3 layout; a text too wide
// for its cell is drawn smaller, then clipped, never elided. Editors show the cell's own font
// and alignment; the keys that may end an edit go to a handler first.
#pragma once

#include <QPoint>
#include <QStyledItemDelegate>
#include <functional>

class QKeyEvent;
class QLineEdit;

namespace shudu {

class PlainCellDelegate final : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // Arrows, Enter, Esc and Tab in an editor go to the handler first; true: it took the key.
  using KeyHandler = std::function<bool(QLineEdit& editor, const QKeyEvent& key)>;
  void SetKeyHandler(KeyHandler handler) { key_handler_ = std::move(handler); }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;

 signals:
  // The right mouse button was released over the editor, at a position in the editor.
  void RightButtonReleasedOnEditor(QWidget* editor, QPoint at);

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

 private:
  KeyHandler key_handler_;
};

}  // namespace shudu
