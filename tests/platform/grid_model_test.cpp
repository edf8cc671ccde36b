// The grid model's rules: cell texts, the four range operations, rows, and the user's edits.
#include "platform/grid_model.h"
#include "tests/support/fatal_status.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace shudu {
namespace {

// Writes down every notification, in order, as short texts.
class RecordingListener : public GridModel::Listener {
 public:
  // Rows and columns are written as the model passes them, counted from 0: a write to row 2,
  // column 7 is recorded as "cell 2,7".
  void CellChanged(int row, int column) override {
    events.push_back("cell " + std::to_string(row) + "," + std::to_string(column));
  }
  void RowsAboutToChange() override {
    // Asks the model for its row count during the call itself, so the recorded number shows
    // whether the notification came before the resize. Without a model set it writes 0.
    events.push_back("rows from " + std::to_string(model ? model->Rows() : 0));
  }
  void RowsChanged() override { events.push_back("rows"); }
  const GridModel* model = nullptr;  // when set, the row count seen before the change
  void RepaintAll() override { events.push_back("repaint"); }
  // Grows over the whole life of the listener; a test clears it after its preparations so that
  // only the calls under test remain to be compared.
  std::vector<std::string> events;
};

// Each range operation with a value that differs from the default look, and how to tell that
// a cell got it.
struct RangeOperation {
  const char* name;
  // The four integers are first row, first column, last row, last column, both ends included.
  std::function<void(GridModel&, int, int, int, int)> apply;
  // Must be false for the default look: it is also asked of the cells outside the range, which a
  // fresh model leaves at their defaults.
  std::function<bool(const GridCellLook&)> changed;
};

// The lambdas that use kRed capture it by value because they are called after this function has
// returned; a reference to the local would dangle.
std::vector<RangeOperation> RangeOperations() {
  const Rgb kRed{255, 0, 0};
  return {
      {"SetRangeTextColour",
       [=](GridModel& m, int r1, int c1, int r2, int c2) {
         m.SetRangeTextColour(r1, c1, r2, c2, kRed);
       },
       [=](const GridCellLook& look) { return look.text_colour == kRed; }},
      {"SetRangeFontHeight",
       [](GridModel& m, int r1, int c1, int r2, int c2) {
         m.SetRangeFontHeight(r1, c1, r2, c2, 45);
       },
       [](const GridCellLook& look) { return look.font_height == 45; }},
      {"SetRangeAlignment",
       [](GridModel& m, int r1, int c1, int r2, int c2) {
         m.SetRangeAlignment(r1, c1, r2, c2, 3);
       },
       [](const GridCellLook& look) { return look.alignment == HorizontalAlignment::kRight; }},
      {"SetRangeBackColour",
       [=](GridModel& m, int r1, int c1, int r2, int c2) {
         m.SetRangeBackColour(r1, c1, r2, c2, kRed);
       },
       [=](const GridCellLook& look) { return look.background == kRed; }},
  };
}

TEST(GridModelTest, StartsAsTenByTenEmptyWhiteCells) {
  GridModel model;
  EXPECT_EQ(model.Rows(), 10);
  EXPECT_EQ(model.Columns(), 10);
  for (int row = 0; row < 10; ++row) {
    for (int column = 0; column < 10; ++column) {
      EXPECT_EQ(model.Look(row, column), GridCellLook{}) << row << "," << column;
      // Stated apart from the comparison above, which would hold for any default colour: this pins
      // the default background to white.
      EXPECT_EQ(model.Look(row, column).background, (Rgb{255, 255, 255}));
    }
  }
}

TEST(GridModelTest, RangeOperationsFollowTheSharedRules) {
  struct Case {
    int row1, column1, row2, column2;
    // When false, the four bounds below stay 0 and mean nothing.
    bool applies;
    // The cells that change, if it applies.
    int first_row = 0, first_column = 0, last_row = 0, last_column = 0;
  };
  // Only the end is lowered, never the start: {5, 5, 20, 30} changes rows and columns 5 to 9,
  // while {10, 0, 12, 5} changes nothing instead of falling back to row 9.
  const Case cases[] = {
      {0, 0, 9, 9, true, 0, 0, 9, 9},
      {1, 1, 3, 3, true, 1, 1, 3, 3},
      {9, 9, 9, 9, true, 9, 9, 9, 9},
      {7, 4, 9, 6, true, 7, 4, 9, 6},
      // An end beyond the grid is lowered to its last row or column.
      {5, 5, 20, 30, true, 5, 5, 9, 9},
      {0, 0, INT_MAX, INT_MAX, true, 0, 0, 9, 9},
      {2, 0, 2, 10, true, 2, 0, 2, 9},
      // A start outside the grid.
      {10, 0, 12, 5, false},
      {0, 10, 5, 12, false},
      {10, 10, 10, 10, false},
      // A start after its end.
      {3, 3, 2, 5, false},
      {3, 5, 4, 4, false},
      // Negative indices.
      {-1, 0, 5, 5, false},
      {0, -1, 5, 5, false},
      {2, 2, -1, 5, false},
      {2, 2, 5, -1, false},
      {INT_MIN, INT_MIN, 9, 9, false},
  };
  for (const RangeOperation& operation : RangeOperations()) {
    for (const Case& c : cases) {
      // A new model for each pair of operation and case, since a look left by an earlier range
      // would be taken for a change by this one.
      GridModel model;
      RecordingListener listener;
      model.SetListener(&listener);
      operation.apply(model, c.row1, c.column1, c.row2, c.column2);
      const std::string where = std::string(operation.name) + "(" + std::to_string(c.row1) +
                                ", " + std::to_string(c.column1) + ", " +
                                std::to_string(c.row2) + ", " + std::to_string(c.column2) + ")";
      for (int row = 0; row < model.Rows(); ++row) {
        for (int column = 0; column < model.Columns(); ++column) {
          // The test of applies comes first because a refused case has bounds 0 to 0, which would
          // otherwise expect cell 0,0 to change.
          const bool inside = c.applies && row >= c.first_row && row <= c.last_row &&
                              column >= c.first_column && column <= c.last_column;
          const GridCellLook& look = model.Look(row, column);
          EXPECT_EQ(operation.changed(look), inside) << where << " at " << row << "," << column;
          EXPECT_EQ(look.text, "") << where;
        }
      }
      const std::vector<std::string> repainted_once{"repaint"};
      // An accepted range repaints once however many cells it covers, even the single cell 9,9; a
      // refused one must not notify at all.
      EXPECT_EQ(listener.events, c.applies ? repainted_once : std::vector<std::string>{})
          << where;
    }
  }
}

TEST(GridModelTest, AlignmentCodesOtherThanTwoAndThreeMeanLeft) {
  struct Case {
    int code;
    HorizontalAlignment expected;
  };
  const Case cases[] = {
      {1, HorizontalAlignment::kLeft},  {2, HorizontalAlignment::kCentre},
      {3, HorizontalAlignment::kRight}, {0, HorizontalAlignment::kLeft},
      {4, HorizontalAlignment::kLeft},  {-2, HorizontalAlignment::kLeft},
  };
  for (const Case& c : cases) {
    GridModel model;
    model.SetRangeAlignment(0, 0, 9, 9, 2);  // from centred, so that "left" is a change
    model.SetRangeAlignment(4, 4, 4, 4, c.code);
    EXPECT_EQ(model.Look(4, 4).alignment, c.expected) << "code " << c.code;
    // The neighbour keeps its centring, so a range whose start and end are equal covers exactly
    // one cell.
    EXPECT_EQ(model.Look(4, 5).alignment, HorizontalAlignment::kCentre) << "code " << c.code;
  }
}

TEST(GridModelTest, SetCellTextWritesExactlyAndKeepsTheLooks) {
  GridModel model;
  RecordingListener listener;
  model.SetListener(&listener);
  model.SetRangeBackColour(0, 0, 9, 9, Rgb{109, 188, 232});
  model.SetRangeFontHeight(0, 0, 9, 9, 45);
  // Drops the two repaints recorded by the range operations above, leaving only the text writes
  // for the comparison below.
  listener.events.clear();

  const std::string long_text(10000, '7');
  // Leading and trailing blanks and the line break must come back unchanged: the model neither
  // trims nor splits a text.
  model.SetCellText(2, 7, " 0\n6 ");
  model.SetCellText(0, 0, "corner");
  model.SetCellText(9, 9, long_text);
  EXPECT_EQ(model.GetCellText(2, 7), " 0\n6 ");
  EXPECT_EQ(model.GetCellText(0, 0), "corner");
  EXPECT_EQ(model.GetCellText(9, 9), long_text);
  EXPECT_EQ(model.Look(2, 7).background, (Rgb{109, 188, 232}));
  EXPECT_EQ(model.Look(2, 7).font_height, 45);
  // Each write reports its own cell, in call order, and causes no full repaint.
  EXPECT_EQ(listener.events, (std::vector<std::string>{"cell 2,7", "cell 0,0", "cell 9,9"}));

  model.SetCellText(2, 7, "");
  EXPECT_EQ(model.GetCellText(2, 7), "");
}

TEST(GridModelTest, CellsOutsideTheGridIgnoreTextsAndReadEmpty) {
  // Row 10 and column 10 are the first past the end. INT_MAX is there because arithmetic on such a
  // row before the bounds check could overflow.
  const int outside[][2] = {{10, 0}, {0, 10}, {10, 10}, {-1, 0}, {0, -1}, {INT_MAX, 1}};
  GridModel model;
  RecordingListener listener;
  model.SetListener(&listener);
  for (const auto& cell : outside) {
    model.SetCellText(cell[0], cell[1], "5");
    EXPECT_EQ(model.GetCellText(cell[0], cell[1]), "") << cell[0] << "," << cell[1];
    EXPECT_FALSE(model.Contains(cell[0], cell[1])) << cell[0] << "," << cell[1];
  }
  EXPECT_TRUE(listener.events.empty());
  for (int row = 0; row < 10; ++row) {
    for (int column = 0; column < 10; ++column) {
      EXPECT_EQ(model.Look(row, column), GridCellLook{}) << row << "," << column;
    }
  }
}

TEST(GridModelTest, SetGridRowsGrowsShrinksAndIgnoresCountsBelowOne) {
  GridModel model;
  RecordingListener listener;
  listener.model = &model;
  model.SetListener(&listener);
  // A mark in the last cell, which must survive both the growth to 12 rows and the return to 10.
  model.SetCellText(9, 9, "9");
  // Colours every existing cell, so that the default look expected in row 11 after growing shows
  // that new rows do not copy old ones.
  model.SetRangeBackColour(0, 0, 9, 9, Rgb{1, 2, 3});
  listener.events.clear();

  model.SetGridRows(0);
  model.SetGridRows(-3);
  EXPECT_EQ(model.Rows(), 10);
  EXPECT_TRUE(listener.events.empty());

  model.SetGridRows(12);
  EXPECT_EQ(model.Rows(), 12);
  EXPECT_EQ(model.GetCellText(9, 9), "9");
  EXPECT_EQ(model.Look(11, 9), GridCellLook{});
  // The range end now lowers to row 11.
  model.SetRangeFontHeight(11, 0, 99, 99, 30);
  // Row 11 as a start is accepted only because the grid has grown; with ten rows the range would
  // start outside and be ignored.
  EXPECT_EQ(model.Look(11, 9).font_height, 30);

  model.SetGridRows(10);
  EXPECT_EQ(model.Rows(), 10);
  EXPECT_FALSE(model.Contains(10, 0));
  EXPECT_EQ(model.GetCellText(9, 9), "9");

  model.SetGridRows(10);  // the same count still tells the view, which resets the heights
  // Told before the rows change, while they are still the old ones, and again after.
  EXPECT_EQ(listener.events, (std::vector<std::string>{"rows from 10", "rows", "repaint",
                                                       "rows from 12", "rows", "rows from 10",
                                                       "rows"}));
}

TEST(GridModelTest, UserEditsReachOnlyBoardCells) {
  struct Case {
    int row, column;
    bool accepted;
  };
  // Board cells are rows and columns 1 to 9. Row 0 and column 0 lie inside the grid, yet the user
  // may not edit them.
  const Case cases[] = {
      {1, 1, true},   {9, 9, true},   {5, 3, true},  {0, 0, false}, {0, 5, false},
      {5, 0, false},  {10, 5, false}, {5, 10, false}, {-1, 5, false},
  };
  for (const Case& c : cases) {
    GridModel model;
    RecordingListener listener;
    model.SetListener(&listener);
    EXPECT_EQ(model.IsBoardCell(c.row, c.column), c.accepted) << c.row << "," << c.column;
    EXPECT_EQ(model.EditCellText(c.row, c.column, "8"), c.accepted) << c.row << "," << c.column;
    // A refused edit reads back empty for either reason: the cell exists but was left alone, as
    // 0,5, or lies outside the grid, as 10,5.
    EXPECT_EQ(model.GetCellText(c.row, c.column), c.accepted ? "8" : "")
        << c.row << "," << c.column;
    // An accepted edit sends the same single cell notification as SetCellText.
    const std::vector<std::string> notified{"cell " + std::to_string(c.row) + "," +
                                            std::to_string(c.column)};
    EXPECT_EQ(listener.events, c.accepted ? notified : std::vector<std::string>{})
        << c.row << "," << c.column;
  }
}

TEST(GridModelTest, RepaintGridRepaintsAll) {
  GridModel model;
  RecordingListener listener;
  model.SetListener(&listener);
  model.RepaintGrid();
  EXPECT_EQ(listener.events, std::vector<std::string>{"repaint"});
}

TEST(GridModelDeathTest, LookOutsideTheGridIsFatal) {
  // The threadsafe style runs the test program anew for each child instead of continuing from a
  // plain fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  GridModel model;
  // Unlike GetCellText, which reads empty outside the grid, Look ends the program. Each call dies
  // in its own child, so the second check still runs; the text is sought in the child's stderr.
  EXPECT_EXIT(model.Look(10, 0), testing::ExitedWithCode(kFatalStatus), "outside the grid");
  EXPECT_EXIT(model.Look(0, -1), testing::ExitedWithCode(kFatalStatus), "outside the grid");
}

}  // namespace
}  // namespace shudu
