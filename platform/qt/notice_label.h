// A short message over the board, in place of a dialog; the program says when it goes.
#pragma once

#include <QLabel>

namespace shudu {

class NoticeLabel final : public QLabel {
  Q_OBJECT

 public:
  explicit NoticeLabel(QWidget* parent);

  // Shows the text centred over the parent, on top of its other children.
  void Show(const QString& text);
};

}  // namespace shudu
