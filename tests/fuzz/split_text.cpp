// SplitText on arbitrary bytes. For the puzzle file's two separators: the pieces joined again
// give the text without one final separator, and no piece holds the separator where a
// character begins. For a separator taken from the input (1 to 3 arbitrary bytes, so it may
// begin inside a character): the pieces equal those of a reference walk written here.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

bool InRange(unsigned char c, unsigned char low, unsigned char high) {
  return c >= low && c <= high;
}

// The length of the well-formed UTF-8 sequence at text[at], or 1 where none begins there
// (a stray continuation byte, an invalid lead, an overlong or surrogate form, a cut-off end).
std::size_t CharacterLength(std::string_view text, std::size_t at) {
  auto byte = [&](std::size_t i) -> unsigned char {
    return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0;
  };
  const unsigned char lead = byte(0);
  unsigned char second_low = 0x80, second_high = 0xBF;
  std::size_t length;
  if (lead < 0x80) return 1;
  if (InRange(lead, 0xC2, 0xDF)) {
    length = 2;
  } else if (InRange(lead, 0xE0, 0xEF)) {
    length = 3;
    if (lead == 0xE0) second_low = 0xA0;
    if (lead == 0xED) second_high = 0x9F;
  } else if (InRange(lead, 0xF0, 0xF4)) {
    length = 4;
    if (lead == 0xF0) second_low = 0x90;
    if (lead == 0xF4) second_high = 0x8F;
  } else {
    return 1;
  }
  if (!InRange(byte(1), second_low, second_high)) return 1;
  for (std::size_t i = 2; i < length; ++i) {
    if (!InRange(byte(i), 0x80, 0xBF)) return 1;
  }
  return length;
}

bool HoldsSeparatorAtCharacterStart(std::string_view piece, std::string_view separator) {
  for (std::size_t at = 0; at < piece.size(); at += CharacterLength(piece, at)) {
    if (piece.substr(at, separator.size()) == separator) return true;
  }
  return false;
}

std::vector<std::string> ReferenceSplit(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  if (text.empty()) return pieces;
  std::size_t start = 0, at = 0;
  while (text.size() - at >= separator.size()) {
    if (text.substr(at, separator.size()) == separator) {
      pieces.emplace_back(text.substr(start, at - start));
      at += separator.size();
      start = at;
    } else {
      at += CharacterLength(text, at);
    }
  }
  if (start < text.size()) pieces.emplace_back(text.substr(start));
  return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
  std::string joined;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) joined += separator;
    joined += pieces[i];
  }
  return joined;
}

std::string Listed(const std::vector<std::string>& pieces) {
  std::string out = "[";
  for (std::size_t i = 0; i < pieces.size(); ++i) out += (i ? ", " : "") + Quoted(pieces[i]);
  return out + "]";
}

void CheckPuzzleSeparator(std::string_view text, std::string_view separator) {
  const std::vector<std::string> pieces = SplitText(text, separator);
  auto context = [&] {
    return "SplitText(" + Quoted(text) + ", " + Quoted(separator) + ") = " + Listed(pieces);
  };
  FuzzCheck(pieces.empty() == text.empty(),
            [&] { return "no pieces exactly for the empty text: " + context(); });
  std::string_view without_last = text;
  if (without_last.ends_with(separator)) without_last.remove_suffix(separator.size());
  FuzzCheck(Join(pieces, separator) == without_last,
            [&] { return "pieces rejoined give the text less one final separator: " + context(); });
  for (const std::string& piece : pieces) {
    FuzzCheck(!HoldsSeparatorAtCharacterStart(piece, separator),
              [&] { return "piece " + Quoted(piece) + " holds the separator: " + context(); });
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  CheckPuzzleSeparator(input, "\r\n");
  CheckPuzzleSeparator(input, ",");

  if (input.empty()) return 0;
  const std::size_t separator_length = 1 + static_cast<unsigned char>(input[0]) % 3;
  if (input.size() < 1 + separator_length) return 0;
  const std::string_view separator = input.substr(1, separator_length);
  const std::string_view text = input.substr(1 + separator_length);
  const std::vector<std::string> pieces = SplitText(text, separator);
  const std::vector<std::string> expected = ReferenceSplit(text, separator);
  FuzzCheck(pieces == expected, [&] {
    return "SplitText(" + Quoted(text) + ", " + Quoted(separator) + ") = " + Listed(pieces) +
           ", expected " + Listed(expected);
  });
  return 0;
}
