// Writing and reading a grid's texts in the forms the tests compare.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/grid_model.h"

namespace shudu {

// Board rows from the top, each from column 1: 81 characters, '.' for a cell left as it is.
inline void FillBoard(GridModel& grid, std::string_view rows) {
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      const char c = rows[(row - 1) * 9 + (column - 1)];
      if (c != '.') grid.SetCellText(row, column, std::string(1, c));
    }
  }
}

// The board cells' texts as "1 4 7 ... / 2 5 8 ... / ...", '.' standing for an empty cell.
inline std::string BoardText(const GridModel& grid) {
  std::string text;
  for (int row = 1; row <= 9; ++row) {
    if (row > 1) text += " / ";
    for (int column = 1; column <= 9; ++column) {
      if (column > 1) text += ' ';
      const std::string cell = grid.GetCellText(row, column);
      text += cell.empty() ? "." : cell;
    }
  }
  return text;
}

// The text BoardText gives for a board holding an 81-character line's givens.
inline std::string BoardOf(std::string_view line) {
  std::string text;
  for (std::size_t i = 0; i < 81; ++i) {
    if (i > 0) text += i % 9 == 0 ? " / " : " ";
    text += line[i] >= '1' && line[i] <= '9' ? line[i] : '.';
  }
  return text;
}

// The texts of the non-empty board cells, row by row: "11=5 12=ab" for row 1, columns 1, 2.
inline std::string FilledCells(const GridModel& grid) {
  std::string cells;
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      const std::string text = grid.GetCellText(row, column);
      if (text.empty()) continue;
      if (!cells.empty()) cells += ' ';
      cells += std::to_string(row) + std::to_string(column) + "=" + text;
    }
  }
  return cells;
}

// Every cell's text, headers included, row by row.
inline std::vector<std::string> AllTexts(const GridModel& grid) {
  std::vector<std::string> texts;
  for (int row = 0; row < grid.Rows(); ++row) {
    for (int column = 0; column < grid.Columns(); ++column) {
      texts.push_back(grid.GetCellText(row, column));
    }
  }
  return texts;
}

}  // namespace shudu
