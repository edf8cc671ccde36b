// How a fuzz target reports a broken invariant: a message, then abort(), which libFuzzer
// records as a crash and saves the input that caused it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace shudu {

// Bytes as a C string literal, so that a report shows control and high bytes exactly.
inline std::string Quoted(std::string_view bytes) {
  std::string out = "\"";
  for (unsigned char c : bytes) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out + "\"";
}

// describe is called only when the invariant is broken, so that the hot path builds no text.
template <typename Describe>
void FuzzCheck(bool holds, Describe describe) {
  if (holds) return;
  const std::string what = describe();
  std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
  std::abort();
}

}  // namespace shudu
