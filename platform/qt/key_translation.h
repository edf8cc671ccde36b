// Qt's key events as the program's keys: the key, the modifiers and the text typed.
#pragma once

#include <QKeyEvent>

#include "platform/window.h"

KeyPress ToKeyPress(const QKeyEvent& event);
