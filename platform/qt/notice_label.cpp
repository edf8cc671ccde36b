/*
 * Measures a text to choose its layout: one that fits on a line goes into a fixed box at the
 * parent's centre, a wider one is wrapped in a panel near its bottom edge. The place follows the
 * parent's size at the time of Show.
 */
#include "platform/qt/notice_label.h"

#include <QFontMetrics>
#include <algorithm>

#include "platform/qt/caption_font.h"
#include "platform/qt/qt_looks.h"
#include "platform/window_looks.h"

namespace shudu {

NoticeLabel::NoticeLabel(QWidget* parent) : QLabel(parent) {
  setFont(CaptionFont(kNoticeTextPixels));
  setAlignment(Qt::AlignCenter);
  const QColor background = ToQColor(kNoticeBackground);
  setStyleSheet(QStringLiteral("QLabel { color: %1; background-color: rgba(%2, %3, %4, %5);"
                               " border-radius: %6px; }")
                    .arg(ToQColor(kNoticeText).name())
                    .arg(background.red())
                    .arg(background.green())
                    .arg(background.blue())
                    .arg(kNoticeAlpha)
                    .arg(kNoticeRadius));
  // Clicks go through to the board underneath: the notice must not block the next command.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Without this the label would appear, still empty, together with its parent.
  hide();
}

void NoticeLabel::Show(const QString& text) {
  const QWidget* area = parentWidget();
  const QFont large = CaptionFont(kNoticeTextPixels);
  // Measured in the one-line font, since an earlier long notice may have left the label with the
  // other.
  if (QFontMetrics(large).horizontalAdvance(text) <= kNoticeWidth - 2 * kLongNoticePadding) {
    setWordWrap(false);
    setContentsMargins(0, 0, 0, 0);
    setFont(large);
    setText(text);
    setGeometry((area->width() - kNoticeWidth) / 2, (area->height() - kNoticeHeight) / 2,
                kNoticeWidth, kNoticeHeight);
  } else {
    setWordWrap(true);
    setFont(CaptionFont(kLongNoticePixels));
    setText(text);
    const int width = area->width() - 2 * kLongNoticeMargin;
    setContentsMargins(kLongNoticePadding, kLongNoticePadding, kLongNoticePadding,
                       kLongNoticePadding);
    // heightForWidth depends on the font, text, wrapping and padding, so they are set first. A
    // notice needing 260 pixels in a parent 400 high gets 200.
    const int height = std::min(area->height() / 2, heightForWidth(width));
    setGeometry(kLongNoticeMargin, area->height() - kLongNoticeMargin - height, width, height);
  }
  raise();
  show();
}

}  // namespace shudu
