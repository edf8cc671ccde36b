// A short message over the board, in place of a dialog: it goes by itself after a while, or
// when the owner hides it because the next command starts.
#pragma once

#include <QLabel>
#include <QTimer>

class NoticeLabel final : public QLabel {
  Q_OBJECT

 public:
  static constexpr int kShownMilliseconds = 2000;

  explicit NoticeLabel(QWidget* parent);

  // Shows the text centred over the parent, on top of its other children.
  void Show(const QString& text);

 private:
  QTimer timer_;
};
