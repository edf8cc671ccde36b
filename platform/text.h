// The text rules of the program. Texts are byte strings (UTF-8 on this platform); the puzzle
// file's bytes are taken as they are, so GBK files convert the same where it matters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace shudu {

// Divides text at every separator that stands where a character begins. Empty pieces between
// separators stay; an empty piece after the last separator does not; an empty text gives none.
std::vector<std::string> SplitText(std::string_view text, std::string_view separator);

// The number a text begins with: full-width digits, signs and the ideographic space count as
// their ASCII forms; leading white space, then an optional sign, then digits. No digit gives 0;
// a value beyond the 32-bit range saturates to the nearest limit.
std::int32_t TextToInteger(std::string_view text);

// The decimal text of a number: "-" for negatives, no leading zeros, no plus sign.
std::string DecimalText(std::int32_t value);

// The bytes of the character that begins at text[pos]: those of a valid UTF-8 sequence, or 1
// for a byte that begins none (a stray continuation byte, a cut or overlong sequence, a
// surrogate). pos is
// less than text's size.
std::size_t CharacterLength(std::string_view text, std::size_t pos);

// The characters of a text as CharacterLength steps over them, for messages that count them.
std::size_t CharacterCount(std::string_view text);

// The bytes up to, not including, the first zero byte.
std::string BytesToText(std::string_view bytes);

}  // namespace shudu
