// TextToInteger on arbitrary bytes. On ASCII it agrees with a plain reference reader; an ASCII
// text keeps its value when some of its characters are written in their full-width forms,
// either as UTF-8 (U+FF01..U+FF5E, U+3000 for the space) or as GBK (0xA3 pairs, 0xA1 0xA1).
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "platform/text.h"
#include "tests/fuzz/fuzz_check.h"

namespace shudu {
namespace {

bool IsCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// White space, one optional sign, digits; the magnitude is held in a wide integer and capped
// just past the 32-bit range, so any run of digits saturates the same way.
std::int32_t ReferenceValue(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && IsCSpace(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  constexpr long long kCap = 1LL << 32;
  long long magnitude = 0;
  for (; at < text.size() && IsDigit(text[at]); ++at) {
    magnitude = magnitude * 10 + (text[at] - '0');
    if (magnitude > kCap) magnitude = kCap;
  }
  const long long value = negative ? -magnitude : magnitude;
  constexpr long long kMin = std::numeric_limits<std::int32_t>::min();
  constexpr long long kMax = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value < kMin ? kMin : value > kMax ? kMax : value);
}

enum class WideForm { kUtf8, kGbk };

// The character as its full-width form, or as it is where it has none (controls, DEL).
void AppendWide(std::string& out, char c, WideForm form) {
  const auto code = static_cast<unsigned char>(c);
  if (code == ' ') {
    out += form == WideForm::kUtf8 ? "\xE3\x80\x80" : "\xA1\xA1";
  } else if (code >= 0x21 && code <= 0x7E) {
    if (form == WideForm::kGbk) {
      out += '\xA3';
      out += static_cast<char>(code + 0x80);
    } else {
      const unsigned wide = 0xFEE0u + code;  // U+FF01..U+FF5E: three UTF-8 bytes
      out += static_cast<char>(0xE0 | (wide >> 12));
      out += static_cast<char>(0x80 | ((wide >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (wide & 0x3F));
    }
  } else {
    out += c;
  }
}

void CheckValue(std::string_view text, std::int32_t expected, std::string_view ascii) {
  const std::int32_t value = TextToInteger(text);
  FuzzCheck(value == expected, [&] {
    return "TextToInteger(" + Quoted(text) + ") = " + std::to_string(value) + ", expected " +
           std::to_string(expected) + " as for " + Quoted(ascii);
  });
}

}  // namespace
}  // namespace shudu

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace shudu;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  TextToInteger(input);  // any bytes at all: only that it returns

  // An input byte with its high bit set stands for the ASCII character of its low seven bits,
  // written in a full-width form; the others stand for themselves.
  std::string ascii, utf8, gbk;
  bool input_is_ascii = true;
  for (char byte : input) {
    const char c = static_cast<char>(byte & 0x7F);
    ascii += c;
    if (c != byte) {
      input_is_ascii = false;
      AppendWide(utf8, c, WideForm::kUtf8);
      AppendWide(gbk, c, WideForm::kGbk);
    } else {
      utf8 += c;
      gbk += c;
    }
  }

  const std::int32_t expected = ReferenceValue(ascii);
  if (input_is_ascii) CheckValue(input, expected, ascii);
  CheckValue(utf8, expected, ascii);
  CheckValue(gbk, expected, ascii);
  return 0;
}
