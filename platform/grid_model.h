// The board grid's content and looks as a plain value: texts, colours, font heights and
// alignment of 10 columns by a settable number of rows, row 0 and column 0 being fixed headers.
// Every rule of the grid's operations lives here; a toolkit view only shows this model and
// hands the user's edits back to it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace shudu {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const Rgb&) const = default;
};

enum class HorizontalAlignment { kLeft, kCentre, kRight };

// A frame in the outer band of a board cell, where the cursor's frame goes too, so that the
// digit and the box colour stay visible: the cells that prove a step shown, and the cells it
// changes or that make a board unsolvable.
enum class CellMark { kNone, kProof, kChange };

struct GridCellLook {
  std::string text;
  Rgb text_colour{0, 0, 0};
  int font_height = 0;  // pixels of the character cell, leading included; 0: the grid's default
  HorizontalAlignment alignment = HorizontalAlignment::kLeft;
  Rgb background{255, 255, 255};
  // Digits drawn small in a 3 x 3 layout in place of the text, bit d - 1 for digit d (1 top
  // left, 9 bottom right); 0 for none. Shown only while the text is empty.
  std::uint16_t small_digits = 0;
  CellMark mark = CellMark::kNone;
  bool operator==(const GridCellLook&) const = default;
};

class GridModel {
 public:
  static constexpr int kColumns = 10;
  static constexpr int kDefaultRows = 10;
  static constexpr int kDefaultRowHeight = 60;
  static constexpr int kDefaultColumnWidth = 60;

  // Told about every change, so that a view can repaint what it shows.
  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void CellChanged(int row, int column) = 0;
    // The row count is about to be set (maybe to the same value), and has been set.
    virtual void RowsAboutToChange() = 0;
    virtual void RowsChanged() = 0;
    virtual void RepaintAll() = 0;      // several cells changed, or a repaint was asked for
  };

  GridModel();

  int Rows() const { return rows_; }
  int Columns() const { return kColumns; }
  bool Contains(int row, int column) const;
  // Board cells are the editable ones: every cell outside header row 0 and header column 0.
  bool IsBoardCell(int row, int column) const;

  // The text becomes exactly the given one; looks stay. Outside the grid: nothing happens.
  void SetCellText(int row, int column, const std::string& text);
  // The same, taking the text over: a long one is not copied.
  void SetCellText(int row, int column, std::string&& text);
  // A copy of the cell's text; empty outside the grid.
  std::string GetCellText(int row, int column) const;

  // Range operations over rows row1..row2 and columns column1..column2, ends included. The end
  // is lowered to the grid's last row or column; a negative index, a start after its end or a
  // corner outside the grid makes the call do nothing. Otherwise cells change row by row and
  // the whole grid is repainted.
  void SetRangeTextColour(int row1, int column1, int row2, int column2, Rgb colour);
  void SetRangeFontHeight(int row1, int column1, int row2, int column2, int height);
  // 1 left, 2 centred, 3 right, any other value left.
  void SetRangeAlignment(int row1, int column1, int row2, int column2, int code);
  void SetRangeBackColour(int row1, int column1, int row2, int column2, Rgb colour);

  // The grid gets that many rows, new ones with empty white cells; every row takes the default
  // height. A count of 0 or less is ignored.
  void SetGridRows(int count);
  void RepaintGrid();

  // The small digits and the mark of one board cell; nothing outside the board. ClearMarks
  // takes every cell's small digits and mark away at once.
  void SetCellSmallDigits(int row, int column, std::uint16_t digits);
  void SetCellMark(int row, int column, CellMark mark);
  void ClearMarks();

  // The user's edit of a cell: accepted only for board cells.
  bool EditCellText(int row, int column, const std::string& text);

  // The cell's whole state, for views and tests. The cell must lie inside the grid.
  const GridCellLook& Look(int row, int column) const;

  void SetListener(Listener* listener) { listener_ = listener; }

 private:
  template <typename Apply>
  void ForRange(int row1, int column1, int row2, int column2, Apply apply);
  GridCellLook& At(int row, int column) { return cells_[row * kColumns + column]; }

  int rows_ = kDefaultRows;
  std::vector<GridCellLook> cells_;
  Listener* listener_ = nullptr;
};

}  // namespace shudu
