// The status a fatal error ends the process with, -1, as the parent reads it: 255 on Linux,
// 0xFFFFFFFF on Windows.
#pragma once

namespace shudu {

#ifdef _WIN32
inline constexpr int kFatalStatus = -1;
#else
inline constexpr int kFatalStatus = 255;
#endif

}  // namespace shudu
