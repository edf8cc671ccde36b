// The Windows program's texts between the system's two encodings and the program's bytes: the
// program's own strings and file names are UTF-8; cell texts are bytes in the system's ANSI
// code page, as a puzzle file written on that system holds them.
#pragma once

#include <string>
#include <string_view>

namespace shudu {

std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);

// A cell's bytes as characters, and characters as a cell's bytes: a character the code page
// cannot hold becomes "?".
std::wstring CellToWide(std::string_view text);
std::string WideToCell(std::wstring_view text);

}  // namespace shudu
