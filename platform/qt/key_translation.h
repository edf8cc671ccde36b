// Qt's key events as the program's keys: the key, the modifiers and the text typed.
#pragma once

#include <QKeyEvent>

#include "platform/window.h"

namespace shudu {

KeyPress ToKeyPress(const QKeyEvent& event);

}  // namespace shudu
