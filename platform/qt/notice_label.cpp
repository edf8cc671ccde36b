#include "platform/qt/notice_label.h"

#include <QFontMetrics>
#include <algorithm>

#include "platform/qt/caption_font.h"

namespace shudu {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 140;
constexpr int kTextPixels = 64;
// A text too long for the box at 64 pixels (a step with its cells) is wrapped in a smaller
// font in a band along the window's bottom, where it leaves the middle of the board, and most
// of the cells a step marks, in sight.
constexpr int kLongTextPixels = 20;
constexpr int kLongMargin = 8;
constexpr int kLongPadding = 10;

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
  const QWidget* area = parentWidget();
  const QFont large = CaptionFont(kTextPixels);
  if (QFontMetrics(large).horizontalAdvance(text) <= kWidth - 2 * kLongPadding) {
    setWordWrap(false);
    setContentsMargins(0, 0, 0, 0);
    setFont(large);
    setText(text);
    setGeometry((area->width() - kWidth) / 2, (area->height() - kHeight) / 2, kWidth, kHeight);
  } else {
    setWordWrap(true);
    setFont(CaptionFont(kLongTextPixels));
    setText(text);
    const int width = area->width() - 2 * kLongMargin;
    setContentsMargins(kLongPadding, kLongPadding, kLongPadding, kLongPadding);
    const int height = std::min(area->height() / 2, heightForWidth(width));
    setGeometry(kLongMargin, area->height() - kLongMargin - height, width, height);
  }
  raise();
  show();
}

}  // namespace shudu
