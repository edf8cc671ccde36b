// What the board looks like once styled, and right after it has been set up.
#pragma once

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/grid_model.h"

namespace shudu {

inline void PrintTo(const Rgb& colour, std::ostream* out) {
  *out << "RGB(" << int{colour.red} << ", " << int{colour.green} << ", " << int{colour.blue}
       << ")";
}

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kDarkBox{109, 188, 232};
inline constexpr Rgb kLightBox{174, 218, 242};

// Blue centred 45-pixel text everywhere; board cells in the checkerboard of boxes with the
// corner and centre boxes dark; headers white.
inline void ExpectStyledBoard(const GridModel& grid) {
  for (int row = 0; row <= 9; ++row) {
    for (int column = 0; column <= 9; ++column) {
      const GridCellLook& look = grid.Look(row, column);
      const std::string where = "row " + std::to_string(row) + " column " + std::to_string(column);
      EXPECT_EQ(look.text_colour, kBlue) << where;
      EXPECT_EQ(look.font_height, 45) << where;
      EXPECT_EQ(look.alignment, HorizontalAlignment::kCentre) << where;
      Rgb background = kWhite;
      if (row > 0 && column > 0) {
        const bool dark = ((row - 1) / 3 + (column - 1) / 3) % 2 == 0;
        background = dark ? kDarkBox : kLightBox;
      }
      EXPECT_EQ(look.background, background) << where;
    }
  }
}

// Ten rows, "1" to "9" down the header column, every other text empty, and styled.
inline void ExpectStartUpBoard(const GridModel& grid) {
  ASSERT_EQ(grid.Rows(), 10);
  for (int row = 0; row <= 9; ++row) {
    for (int column = 0; column <= 9; ++column) {
      const std::string label = column == 0 && row > 0 ? std::to_string(row) : "";
      EXPECT_EQ(grid.GetCellText(row, column), label) << "row " << row << " column " << column;
    }
  }
  ExpectStyledBoard(grid);
}

}  // namespace shudu
