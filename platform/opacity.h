// Per-window opacity that any thread may request. A window registers how to apply an opacity
// and receives an id; requests for an id that is no longer registered have no effect, so a
// worker may outlive the window it fades.
#pragma once

#include <cstdint>
#include <functional>

namespace shudu {

using WindowId = std::uint64_t;  // 0 is never a registered window

// apply runs on the requesting thread while the registry is locked: it must only hand the
// value to the window's own thread (post it), never block on that thread.
WindowId RegisterOpacityTarget(std::function<void(int alpha)> apply);

// After this returns no request reaches the target any more. Call it before the window dies.
void UnregisterOpacityTarget(WindowId id);

// 0 invisible to 255 opaque; a value below 0 or above 255 is taken as 255.
void SetWindowOpacity(WindowId id, int alpha);

}  // namespace shudu
