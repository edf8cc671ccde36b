#include "platform/qt/notice_label.h"

#include "platform/qt/caption_font.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 140;
constexpr int kTextPixels = 64;

}  // namespace

NoticeLabel::NoticeLabel(QWidget* parent) : QLabel(parent) {
  setFont(CaptionFont(kTextPixels));
  setAlignment(Qt::AlignCenter);
  setStyleSheet(QStringLiteral(
      "QLabel { color: white; background-color: rgba(40, 40, 60, 215);"
      " border-radius: 18px; }"));
  // Clicks go through to the board underneath: the notice must not block the next command.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
}

void NoticeLabel::Show(const QString& text) {
  setText(text);
  const QWidget* area = parentWidget();
  setGeometry((area->width() - kWidth) / 2, (area->height() - kHeight) / 2, kWidth, kHeight);
  raise();
  show();
}
