// The window's puzzle file format read as it arrives: the same items in pieces of any size as
// read whole, and a bounded start of each item where the reader is told to keep only that.
#include "puzzle_formats/puzzle_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shudu {
namespace {

using namespace std::string_literals;

std::string Shown(const std::optional<std::string>& text) {
  return text ? "\"" + *text + "\"" : "(not reached)";
}

TEST(PuzzleTextReaderTest, GivesTheItemsOfTheWholeTextWhateverThePieces) {
  struct Case {
    std::string text;
    std::vector<std::vector<std::optional<std::string>>> rows;  // the first rows' first items
  };
  const std::vector<Case> cases = {
      {"5,3,0\r\n6,0\r\n", {{"5", "3", ""}, {"6", ""}}},
      // LF alone divides nothing: the item holds it.
      {"0\n6,7", {{"0\n6", "7"}}},
      // A CR before the CR LF, and one at the very end.
      {"1,2\r\r\n3\r", {{"1", "2\r"}, {"3\r"}}},
      // A CR inside an item, an empty line, empty items, a comma at the end adds none.
      {"1\r,2\r\n\r\n,,4,", {{"1\r", "2"}, {}, {"", "", "4", std::nullopt}}},
      // Items after the ninth and lines after the ninth address no cell.
      {"1,2,3,4,5,6,7,8,9,10,11\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\nten\r\n",
       {{"1", "2", "3", "4", "5", "6", "7", "8", "9"}, {"2"}}},
      // The zero byte ends the text, between CR and LF too.
      {"5,3\r\0\n6"s, {{"5", "3\r"}, {std::nullopt}}},
      // Only "0" alone is the empty cell; spaces and a byte-order mark stay in the item.
      {" 0,0 \r\n\xEF\xBB\xBF" "5,3", {{" 0", "0 "}, {"\xEF\xBB\xBF" "5", "3"}}},
      // Bytes that begin no character count one by one: they never hide a separator. A stray
      // byte before a comma, a cut-off character before a line end, a lead byte at the end.
      {"\xFF,5,6\r\n7,\xC3\r\n8\r\n5,\xE4",
       {{"\xFF", "5", "6"}, {"7", "\xC3"}, {"8"}, {"5", "\xE4"}}},
  };
  for (const Case& c : cases) {
    const BoardTexts whole = ReadPuzzleFileText(c.text);
    for (std::size_t row = 0; row < c.rows.size(); ++row) {
      for (std::size_t column = 0; column < c.rows[row].size(); ++column) {
        EXPECT_EQ(Shown(whole(static_cast<int>(row) + 1, static_cast<int>(column) + 1)),
                  Shown(c.rows[row][column]))
            << c.text << ": row " << row + 1 << " column " << column + 1;
      }
    }
    for (std::size_t piece = 1; piece <= 3; ++piece) {
      PuzzleTextReader reader;
      for (std::size_t at = 0; at < c.text.size() && reader.Take(c.text.substr(at, piece));) {
        at += piece;
      }
      reader.Finish();
      const BoardTexts pieces = std::move(reader).Texts();
      for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
          EXPECT_EQ(Shown(pieces(row, column)), Shown(whole(row, column)))
              << c.text << " in pieces of " << piece << ": row " << row << " column " << column;
        }
      }
    }
  }
}

TEST(PuzzleTextReaderTest, KeepsOnlyTheStartOfEachItemWhenToldSo) {
  PuzzleTextReader reader(4);
  // One item cut across pieces, one "0" followed by more (no empty cell), one short item.
  for (const std::string piece : {"1234", "5678,", "0000", "000,7\r", "\n", "12345678"}) {
    EXPECT_TRUE(reader.Take(piece));
  }
  reader.Finish();
  const BoardTexts texts = std::move(reader).Texts();
  EXPECT_EQ(Shown(texts(1, 1)), "\"1234\"");
  EXPECT_EQ(Shown(texts(1, 2)), "\"0000\"");
  EXPECT_EQ(Shown(texts(1, 3)), "\"7\"");
  EXPECT_EQ(Shown(texts(2, 1)), "\"1234\"");
  EXPECT_EQ(Shown(texts(2, 2)), "(not reached)");

  // A "0" that is whole is still the empty cell; one cut short of its CR is not "0" alone.
  PuzzleTextReader one(1);
  one.Take("0,0\r\r\n");
  one.Finish();
  const BoardTexts zeros = std::move(one).Texts();
  EXPECT_EQ(Shown(zeros(1, 1)), "\"\"");
  EXPECT_EQ(Shown(zeros(1, 2)), "\"0\"");
}

}  // namespace
}  // namespace shudu
