// The Qt adapter over the grid model: what it shows for each role, what it lets the user
// edit, and that it keeps Qt's model contract while the grid changes under it.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QFontMetrics>
#include <QSignalSpy>
#include <QStringList>
#include <string>
#include <vector>

#include "platform/qt/cell_fonts.h"
#include "platform/qt/grid_table_model.h"
#include "platform/window_looks.h"

namespace shudu {
namespace {

// Collects what QAbstractItemModelTester complains about, and passes every message on.
class ModelTesterMessages {
 public:
  ModelTesterMessages() {
    messages_ = &collected_;
    previous_ = qInstallMessageHandler(Collect);
  }
  ~ModelTesterMessages() {
    qInstallMessageHandler(previous_);
    messages_ = nullptr;
  }
  const QStringList& Collected() const { return collected_; }

 private:
  static void Collect(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (messages_ && context.category && QLatin1String(context.category) == "qt.modeltest") {
      messages_->append(text);
    }
    if (previous_) previous_(type, context, text);
  }
  static inline QStringList* messages_ = nullptr;
  static inline QtMessageHandler previous_ = nullptr;
  QStringList collected_;
};

TEST(GridTableModel, KeepsQtsModelContractWhileTheGridChanges) {
  ModelTesterMessages messages;
  GridTableModel model;
  QAbstractItemModelTester tester(&model,
                                  QAbstractItemModelTester::FailureReportingMode::Warning);
  GridModel& grid = model.Grid();
  grid.SetGridRows(12);
  grid.SetGridRows(10);
  grid.SetCellText(3, 0, "3");
  grid.SetRangeTextColour(0, 0, 9, 9, {0, 0, 255});
  grid.SetRangeFontHeight(0, 0, 9, 9, 45);
  grid.SetRangeAlignment(0, 0, 9, 9, 2);
  grid.SetRangeBackColour(1, 1, 3, 3, {109, 188, 232});
  EXPECT_TRUE(model.setData(model.index(4, 5), QStringLiteral("7")));
  EXPECT_FALSE(model.setData(model.index(0, 5), QStringLiteral("7")));
  grid.RepaintGrid();
  EXPECT_TRUE(messages.Collected().isEmpty()) << messages.Collected().join('\n').toStdString();
}

// Qt's contract: a reset begins while the model still shows the old rows, and ends once it
// shows the new ones. A view that asks in between must get the old answer.
TEST(GridTableModel, BeginsAResetBeforeTheRowsChange) {
  GridTableModel model;
  std::vector<int> seen;
  QObject::connect(&model, &QAbstractItemModel::modelAboutToBeReset,
                   [&] { seen.push_back(model.rowCount()); });
  QObject::connect(&model, &QAbstractItemModel::modelReset,
                   [&] { seen.push_back(model.rowCount()); });
  model.Grid().SetGridRows(12);
  model.Grid().SetGridRows(10);
  EXPECT_EQ(seen, (std::vector<int>{10, 12, 12, 10}));
}

// A cell keeps any text; the view is given its first characters only, whole characters.
TEST(GridTableModel, GivesTheViewABoundedPrefixOfALongText) {
  GridTableModel model;
  GridModel& grid = model.Grid();
  const std::string long_text = "数" + std::string(std::size_t{8} << 20, '7');
  grid.SetCellText(5, 5, long_text);
  const QString shown = model.index(5, 5).data(Qt::DisplayRole).toString();
  EXPECT_EQ(static_cast<std::size_t>(shown.size()), kShownCharacters);
  EXPECT_TRUE(shown.startsWith(QStringLiteral("数777")));
  EXPECT_EQ(grid.GetCellText(5, 5), long_text) << "the cell keeps the whole text";
  grid.SetCellText(5, 5, "１,２");
  EXPECT_EQ(model.index(5, 5).data(Qt::DisplayRole).toString(), QStringLiteral("１,２"));
}

TEST(GridTableModel, ShowsTextsAndLooksOfTheGrid) {
  GridTableModel model;
  GridModel& grid = model.Grid();
  grid.SetCellText(2, 7, "1,4,9");
  grid.SetRangeTextColour(2, 7, 2, 7, {0, 0, 255});
  grid.SetRangeBackColour(2, 7, 2, 7, {174, 218, 242});
  grid.SetRangeFontHeight(2, 7, 2, 7, 45);
  const QModelIndex cell = model.index(2, 7);

  // Strings, not numbers, in both text roles: a number would make the editor a spin box.
  EXPECT_EQ(cell.data(Qt::DisplayRole).metaType(), QMetaType::fromType<QString>());
  EXPECT_EQ(cell.data(Qt::DisplayRole).toString(), QStringLiteral("1,4,9"));
  EXPECT_EQ(cell.data(Qt::EditRole).toString(), QStringLiteral("1,4,9"));
  EXPECT_EQ(cell.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 255));
  EXPECT_EQ(cell.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(174, 218, 242));
  EXPECT_LE(QFontMetrics(cell.data(Qt::FontRole).value<QFont>()).height(), 45);

  // An untouched cell: empty text, black on white.
  const QModelIndex plain = model.index(5, 5);
  EXPECT_EQ(plain.data(Qt::DisplayRole).toString(), QString());
  EXPECT_EQ(plain.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 0));
  EXPECT_EQ(plain.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 255));

  for (int role : {int(Qt::ToolTipRole), int(Qt::DecorationRole), int(Qt::CheckStateRole),
                   int(Qt::SizeHintRole), int(Qt::StatusTipRole)}) {
    EXPECT_FALSE(cell.data(role).isValid()) << "role " << role;
  }
}

TEST(GridTableModel, CentresEveryTextVertically) {
  const struct {
    int code;
    Qt::Alignment shown;
  } cases[] = {
      {1, Qt::AlignLeft | Qt::AlignVCenter},
      {2, Qt::AlignHCenter | Qt::AlignVCenter},
      {3, Qt::AlignRight | Qt::AlignVCenter},
      {0, Qt::AlignLeft | Qt::AlignVCenter},
  };
  for (const auto& c : cases) {
    GridTableModel model;
    model.Grid().SetRangeAlignment(0, 0, 9, 9, c.code);
    const QVariant alignment = model.index(4, 4).data(Qt::TextAlignmentRole);
    EXPECT_EQ(Qt::Alignment(alignment.toInt()), c.shown) << "code " << c.code;
  }
}

TEST(GridTableModel, FontHeightZeroShowsTheBaseFont) {
  GridTableModel model;
  QFont base;
  base.setPixelSize(13);
  model.SetBaseFont(base);
  EXPECT_EQ(model.index(1, 1).data(Qt::FontRole).value<QFont>(), base);
}

TEST(GridTableModel, LetsTheUserEditBoardCellsOnly) {
  GridTableModel model;
  model.Grid().SetCellText(4, 0, "4");
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

  EXPECT_TRUE(model.flags(model.index(1, 1)) & Qt::ItemIsEditable);
  EXPECT_TRUE(model.setData(model.index(1, 1), QStringLiteral("5")));
  EXPECT_EQ(model.Grid().GetCellText(1, 1), "5");
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed[0][0].toModelIndex(), model.index(1, 1));
  EXPECT_EQ(changed[0][1].toModelIndex(), model.index(1, 1));

  changed.clear();
  const struct {
    int row, column;
  } headers[] = {{0, 0}, {0, 5}, {4, 0}, {0, 9}, {9, 0}};
  for (const auto& h : headers) {
    const QModelIndex cell = model.index(h.row, h.column);
    EXPECT_FALSE(model.flags(cell) & Qt::ItemIsEditable) << h.row << "," << h.column;
    EXPECT_TRUE(model.flags(cell) & Qt::ItemIsEnabled) << h.row << "," << h.column;
    EXPECT_FALSE(model.setData(cell, QStringLiteral("8"))) << h.row << "," << h.column;
  }
  EXPECT_EQ(model.Grid().GetCellText(4, 0), "4");
  EXPECT_EQ(changed.count(), 0);

  // Only edits: the display role is not a way in.
  EXPECT_FALSE(model.setData(model.index(2, 2), QStringLiteral("6"), Qt::DisplayRole));
  EXPECT_EQ(model.Grid().GetCellText(2, 2), "");
}

TEST(GridTableModel, TellsViewsWhatTheGridChanged) {
  GridTableModel model;
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

  model.Grid().SetCellText(6, 3, "9");
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed[0][0].toModelIndex(), model.index(6, 3));

  // A range operation or a repaint: every cell may look different.
  for (int pass = 0; pass < 2; ++pass) {
    changed.clear();
    if (pass == 0) model.Grid().SetRangeBackColour(1, 1, 3, 3, {1, 2, 3});
    if (pass == 1) model.Grid().RepaintGrid();
    ASSERT_EQ(changed.count(), 1) << "pass " << pass;
    EXPECT_EQ(changed[0][0].toModelIndex(), model.index(0, 0)) << "pass " << pass;
    EXPECT_EQ(changed[0][1].toModelIndex(), model.index(9, 9)) << "pass " << pass;
  }

  model.Grid().SetGridRows(12);
  EXPECT_EQ(reset.count(), 1);
  EXPECT_EQ(model.rowCount(), 12);
  EXPECT_EQ(model.columnCount(), 10);
}

TEST(CellFonts, FitsTheWholeCharacterCellIntoTheHeight) {
  CellFonts fonts;
  for (int height : {45, 30, 12, 60}) {
    const QFont& font = fonts.ForHeight(height);
    EXPECT_LE(QFontMetrics(font).height(), height) << "height " << height;
    // The largest size that fits: one pixel more would not.
    QFont larger = font;
    larger.setPixelSize(font.pixelSize() + 1);
    EXPECT_GT(QFontMetrics(larger).height(), height) << "height " << height;
    EXPECT_EQ(font.family(), fonts.Base().family()) << "height " << height;
  }
}

}  // namespace
}  // namespace shudu
