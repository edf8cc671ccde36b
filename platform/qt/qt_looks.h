// The window's shared looks (platform/window_looks.h) in Qt's types.
#pragma once

#include <QColor>
#include <QRect>

#include "platform/window_looks.h"

namespace shudu {

inline QColor ToQColor(Rgb colour) { return QColor(colour.red, colour.green, colour.blue); }

inline QRect ToQRect(ControlPlace place) {
  return QRect(place.left, place.top, place.width, place.height);
}

}  // namespace shudu
