#include "platform/win32/win32_text.h"

#include <windows.h>

#include <climits>

namespace shudu {
namespace {

// Texts longer than an int can count are converted by pieces of this many units, cut where a
// character begins.
constexpr std::size_t kPiece = 1 << 24;

std::wstring ToWide(UINT code_page, std::string_view text) {
  std::wstring wide;
  while (!text.empty()) {
    std::size_t length = text.size() < kPiece ? text.size() : kPiece;
    // Never cut inside a UTF-8 sequence or a double-byte character.
    if (length < text.size()) {
      if (code_page == CP_UTF8) {
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
      } else {
        std::size_t end = 0;
        while (end < length) {
          const std::size_t next = end + (IsDBCSLeadByte(static_cast<BYTE>(text[end])) ? 2 : 1);
          if (next > length) break;
          end = next;
        }
        length = end;
      }
    }
    const int count = MultiByteToWideChar(code_page, 0, text.data(), static_cast<int>(length),
                                          nullptr, 0);
    const std::size_t old_size = wide.size();
    wide.resize(old_size + static_cast<std::size_t>(count));
    MultiByteToWideChar(code_page, 0, text.data(), static_cast<int>(length),
                        wide.data() + old_size, count);
    text.remove_prefix(length);
  }
  return wide;
}

std::string FromWide(UINT code_page, std::wstring_view text) {
  std::string bytes;
  while (!text.empty()) {
    std::size_t length = text.size() < kPiece ? text.size() : kPiece;
    // A surrogate pair stays whole.
    if (length < text.size() && IS_HIGH_SURROGATE(text[length - 1])) --length;
    // The code page's own default character for what it lacks; "?" in every ANSI code page.
    const int count = WideCharToMultiByte(code_page, 0, text.data(), static_cast<int>(length),
                                          nullptr, 0, nullptr, nullptr);
    const std::size_t old_size = bytes.size();
    bytes.resize(old_size + static_cast<std::size_t>(count));
    WideCharToMultiByte(code_page, 0, text.data(), static_cast<int>(length),
                        bytes.data() + old_size, count, nullptr, nullptr);
    text.remove_prefix(length);
  }
  return bytes;
}

}  // namespace

std::wstring Utf8ToWide(std::string_view text) { return ToWide(CP_UTF8, text); }
std::string WideToUtf8(std::wstring_view text) { return FromWide(CP_UTF8, text); }
std::wstring CellToWide(std::string_view text) { return ToWide(CP_ACP, text); }
std::string WideToCell(std::wstring_view text) { return FromWide(CP_ACP, text); }

}  // namespace shudu
