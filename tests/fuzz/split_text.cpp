// SplitText on arbitrary bytes, checked by what must hold of any division, for the puzzle
// file's two separators and for a separator taken from the input (1 to 3 arbitrary bytes, so
// it may begin inside a character): the pieces joined with the separator give the text back,
// or the text less one final separator (the empty last piece is dropped); no piece holds the
// separator where a character begins, and each separator that was cut begins a character,
// walking the text from each piece's start by the C library's own UTF-8 decoder.
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"
#include "tests/fuzz/fuzz_check.h"

namespace shudu {
namespace {

// The bytes of the well-formed UTF-8 character at text[at], or 1 where none begins. The C
// library's decoder also takes sequences beyond U+10FFFF; Unicode ends there.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
  std::mbstate_t state{};
  wchar_t character = 0;
  const std::size_t length = std::mbrtowc(&character, text.data() + at, text.size() - at, &state);
  if (length == 0) return 1;  // the zero byte
  if (length > 4 || static_cast<std::uint32_t>(character) > 0x10FFFF) return 1;
  return length;  // (size_t)-1 and -2, a bad or cut-off sequence, are > 4 as well
}

// Walks text from a piece's start at begin to its end: the separator must stand at no
// character start before end, and end itself must be a character start when a separator follows.
bool DividedWhereCharactersBegin(std::string_view text, std::string_view separator,
                                 std::size_t begin, std::size_t end, bool separator_follows) {
  std::size_t at = begin;
  for (; at < end; at += CharacterLength(text, at)) {
    if (text.substr(at, separator.size()) == separator) return false;
  }
  return !separator_follows || at == end;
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

void CheckDivision(std::string_view text, std::string_view separator) {
  const std::vector<std::string> pieces = SplitText(text, separator);
  auto context = [&] {
    return "SplitText(" + Quoted(text) + ", " + Quoted(separator) + ") = " + Listed(pieces);
  };
  FuzzCheck(pieces.empty() == text.empty(),
            [&] { return "no pieces exactly for the empty text: " + context(); });
  const std::string joined = Join(pieces, separator);
  FuzzCheck(joined == text || joined + std::string(separator) == text,
            [&] { return "pieces rejoined give the text, or it less one final separator: " +
                         context(); });
  std::size_t begin = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const std::size_t end = begin + pieces[i].size();
    const bool separator_follows = end < text.size();
    FuzzCheck(DividedWhereCharactersBegin(text, separator, begin, end, separator_follows), [&] {
      return "piece " + std::to_string(i + 1) + " holds the separator where a character "
             "begins, or ends inside a character: " + context();
    });
    begin = end + separator.size();
  }
}

}  // namespace
}  // namespace shudu

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace shudu;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  CheckDivision(input, "\r\n");
  CheckDivision(input, ",");

  if (input.empty()) return 0;
  const std::size_t separator_length = 1 + static_cast<unsigned char>(input[0]) % 3;
  if (input.size() < 1 + separator_length) return 0;
  CheckDivision(input.substr(1 + separator_length), input.substr(1, separator_length));
  return 0;
}
