/*
 * DejaVu Sans is tried first, and Noto Sans CJK SC supplies Han characters it lacks.
 */
#include "platform/qt/caption_font.h"

#include <QStringList>

namespace shudu {

QFont CaptionFont(int pixel_size) {
  QFont font;
  font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")});
  font.setPixelSize(pixel_size);
  return font;
}

}  // namespace shudu
