// Text division and number reading over UTF-8 byte strings, with the GBK forms of the
// full-width characters that a puzzle typed on a Chinese system may carry.
#include "platform/text.h"

#include <algorithm>
#include <limits>

namespace shudu {

std::size_t CharacterLength(std::string_view text, std::size_t pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  std::size_t length = 0;
  unsigned char second_low = 0x80;  // the range of the second byte narrows for some leads
  unsigned char second_high = 0xBF;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) second_low = 0xA0;
    if (lead == 0xED) second_high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) second_low = 0x90;
    if (lead == 0xF4) second_high = 0x8F;
  } else {
    return 1;
  }
  if (text.size() - pos < length) return 1;
  if (byte(pos + 1) < second_low || byte(pos + 1) > second_high) return 1;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(pos + i) < 0x80 || byte(pos + i) > 0xBF) return 1;
  }
  return length;
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); pos += CharacterLength(text, pos)) ++count;
  return count;
}

namespace {

// One character as TextToInteger reads it: its ASCII value when it is a full-width form (or
// the byte itself otherwise) and how many bytes it takes.
struct AsciiForm {
  unsigned char value;
  std::size_t length;
};

AsciiForm ReadAsciiForm(std::string_view text, std::size_t pos) {
  const auto byte = [&](std::size_t i) {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
  };
  const unsigned char b0 = byte(pos), b1 = byte(pos + 1), b2 = byte(pos + 2);
  // UTF-8: U+FF01..U+FF3F is EF BC 81..BF, U+FF40..U+FF5E is EF BD 80..9E.
  const auto ascii = [](int value) { return static_cast<unsigned char>(value); };
  if (b0 == 0xEF && b1 == 0xBC && b2 >= 0x81 && b2 <= 0xBF) return {ascii(b2 - 0x60), 3};
  if (b0 == 0xEF && b1 == 0xBD && b2 >= 0x80 && b2 <= 0x9E) return {ascii(b2 - 0x20), 3};
  if (b0 == 0xE3 && b1 == 0x80 && b2 == 0x80) return {' ', 3};  // U+3000
  // GBK: 0xA1 and 0xA3 never begin a UTF-8 character, so these cannot be misread.
  if (b0 == 0xA3 && b1 >= 0xA1 && b1 <= 0xFE) return {ascii(b1 - 0x80), 2};
  if (b0 == 0xA1 && b1 == 0xA1) return {' ', 2};
  return {b0, 1};
}

bool IsWhiteSpace(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::vector<std::string> SplitText(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  if (text.empty()) return pieces;
  // An empty separator would match everywhere without moving on: it divides nothing.
  if (separator.empty()) {
    pieces.emplace_back(text);
    return pieces;
  }
  std::size_t start = 0;
  std::size_t pos = 0;
  while (text.size() - pos >= separator.size()) {
    if (text.compare(pos, separator.size(), separator) == 0) {
      pieces.emplace_back(text.substr(start, pos - start));
      pos += separator.size();
      start = pos;
    } else {
      pos += CharacterLength(text, pos);
    }
  }
  if (start < text.size()) pieces.emplace_back(text.substr(start));
  return pieces;
}

std::int32_t TextToInteger(std::string_view text) {
  std::size_t pos = 0;
  AsciiForm c = ReadAsciiForm(text, pos);
  while (pos < text.size() && IsWhiteSpace(c.value)) {
    pos += c.length;
    c = ReadAsciiForm(text, pos);
  }
  bool negative = false;
  if (pos < text.size() && (c.value == '+' || c.value == '-')) {
    negative = c.value == '-';
    pos += c.length;
    c = ReadAsciiForm(text, pos);
  }
  // Capped one above the largest magnitude, INT32_MIN's, so a long run cannot overflow.
  constexpr std::int64_t kCap =
      -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min());
  std::int64_t magnitude = 0;
  while (pos < text.size() && IsDigit(c.value)) {
    magnitude = std::min(magnitude * 10 + (c.value - '0'), kCap);
    pos += c.length;
    c = ReadAsciiForm(text, pos);
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()));
}

std::string DecimalText(std::int32_t value) { return std::to_string(value); }

std::string BytesToText(std::string_view bytes) {
  return std::string(bytes.substr(0, bytes.find('\0')));
}

}  // namespace shudu
