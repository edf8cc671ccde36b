// The text rules: numbers read from cell texts, texts divided at separators, decimal texts.
#include "platform/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace shudu {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(TextToIntegerTest, ReadsTheNumberTheTextBeginsWith) {
  struct Case {
    std::string_view text;
    std::int32_t expected;
  };
  const Case cases[] = {
      {"7", 7},
      {" 7", 7},
      {"7x", 7},
      {"x7", 0},
      {"1,2,3", 1},
      {"12", 12},
      {"-3", -3},
      {"007", 7},
      {"+5", 5},
      {"", 0},
      {"-", 0},
      {"--5", 0},
      {"- 5", 0},  // white space is skipped only before the sign
      {" \t\n\v\f\r42", 42},
      // Full-width forms in UTF-8: ０ ７ －３ ＋８, the ideographic space, and a mix.
      {"\xEF\xBC\x90", 0},
      {"\xEF\xBC\x97", 7},
      {"\xEF\xBC\x8D\xEF\xBC\x93", -3},
      {"\xEF\xBC\x8B\xEF\xBC\x98", 8},
      {"\xE3\x80\x80" "7", 7},
      {"\xEF\xBC\x91" "2", 12},
      // The same in GBK.
      {"\xA3\xB0", 0},
      {"\xA3\xB7", 7},
      {"\xA3\xAD\xA3\xB3", -3},
      {"\xA1\xA1" "7", 7},
      // Other full-width forms are not digits (：, ｘ), and a cut one is no character at all.
      {"\xEF\xBC\x9A" "7", 0},
      {"7\xEF\xBD\x98" "9", 7},
      {"\xEF\xBC", 0},
      // Beyond 32 bits the value saturates.
      {"2147483647", kMax},
      {"2147483648", kMax},
      {"-2147483648", kMin},
      {"-2147483649", kMin},
      {"99999999999999999999999999", kMax},
      {"-99999999999999999999999999", kMin},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextToInteger(c.text), c.expected) << "text: '" << c.text << "'";
  }
}

TEST(SplitTextTest, DividesAtSeparatorsWhereCharactersBegin) {
  struct Case {
    std::string_view text;
    std::string_view separator;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"a\r\nb\r\n", "\r\n", {"a", "b"}},
      {"a\r\n\r\nb", "\r\n", {"a", "", "b"}},
      {"5,,3", ",", {"5", "", "3"}},
      {"5,3,", ",", {"5", "3"}},
      {"", ",", {}},
      {",", ",", {""}},
      {",5", ",", {"", "5"}},
      {"5", ",", {"5"}},
      {"0\n6,1", ",", {"0\n6", "1"}},
      {"5", "", {"5"}},  // an empty separator divides nothing
      {"\xE4\xB8\xAD,\xE6\x96\x87", ",", {"\xE4\xB8\xAD", "\xE6\x96\x87"}},        // 中,文
      {"a\xE4\xB8\xAD" "b\xE4\xB8\xAD", "\xE4\xB8\xAD", {"a", "b"}},             // at 中
      // The separator's bytes occur in €€ (E2 82 AC E2 82 AC), but only across a character
      // boundary or inside one: no division.
      {"\xE2\x82\xAC\xE2\x82\xAC", "\xAC\xE2", {"\xE2\x82\xAC\xE2\x82\xAC"}},
      {"\xE2\x82\xAC", "\x82\xAC", {"\xE2\x82\xAC"}},
      // Bytes that begin no valid character count one by one, so they never hide a separator.
      {"5\xB0,3", ",", {"5\xB0", "3"}},
      {"\xE2,a", ",", {"\xE2", "a"}},
      {"\xE4\xB8,a", ",", {"\xE4\xB8", "a"}},
      {"5,\xE4", ",", {"5", "\xE4"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitText(c.text, c.separator), c.expected)
        << "text: '" << c.text << "', separator: '" << c.separator << "'";
  }
}

TEST(DecimalTextTest, WritesSignAndDigitsOnlyAndReadsBack) {
  struct Case {
    std::int32_t value;
    std::string_view expected;
  };
  const Case cases[] = {
      {0, "0"}, {7, "7"}, {-3, "-3"}, {12, "12"}, {kMax, "2147483647"}, {kMin, "-2147483648"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecimalText(c.value), c.expected) << "value: " << c.value;
    EXPECT_EQ(TextToInteger(DecimalText(c.value)), c.value) << "value: " << c.value;
  }
}

TEST(BytesToTextTest, EndsAtTheFirstZeroByte) {
  using namespace std::string_view_literals;
  struct Case {
    std::string_view bytes;
    std::string_view expected;
  };
  const Case cases[] = {
      {"5,3"sv, "5,3"}, {"5,\0" "3\0"sv, "5,"}, {"\0" "5"sv, ""}, {""sv, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BytesToText(c.bytes), c.expected) << "bytes of size " << c.bytes.size();
  }
}

}  // namespace
}  // namespace shudu
