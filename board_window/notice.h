// The short notice over the board ("无解", "不是数独", …): how long it stays.
#pragma once

#include <string>

#include "platform/window.h"

namespace shudu {

// Long enough to read two characters, short enough not to be in the way; the next command
// takes it away sooner.
inline constexpr int kNoticeMilliseconds = 2000;

// Shows the text, and has the window's timer end it (WindowEvents::TimerFired hides it).
inline void ShowNotice(Window& window, const std::string& text) {
  window.ShowNotice(text);
  window.StartTimer(kNoticeMilliseconds);
}

}  // namespace shudu
