// The font of the window's Chinese captions and notices.
#pragma once

#include <QFont>

namespace shudu {

// Named families: left to itself, the font fallback picks the Japanese forms of the Han
// characters.
QFont CaptionFont(int pixel_size);

}  // namespace shudu
