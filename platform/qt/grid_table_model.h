// The Qt item model over the board grid: it owns the plain GridModel, shows its texts and
// looks to a view, and hands the user's edits back to it. Every rule stays in GridModel.
#pragma once

#include <QAbstractTableModel>
#include <cstddef>

#include "platform/grid_model.h"
#include "platform/qt/cell_fonts.h"

namespace shudu {

class GridTableModel final : public QAbstractTableModel, private GridModel::Listener {
  Q_OBJECT

 public:
  // Beyond Qt's roles: a cell's small digits (an int of GridCellLook::small_digits) and its
  // mark (an int of CellMark).
  static constexpr int kSmallDigitsRole = Qt::UserRole + 1;
  static constexpr int kMarkRole = Qt::UserRole + 2;

  explicit GridTableModel(QObject* parent = nullptr);
  ~GridTableModel() override;

  GridModel& Grid() { return grid_; }
  const GridModel& Grid() const { return grid_; }

  // The font that a cell of font height 0 shows, and the face of every fitted one.
  void SetBaseFont(const QFont& font);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  void CellChanged(int row, int column) override;
  void RowsAboutToChange() override;
  void RowsChanged() override;
  void RepaintAll() override;

  GridModel grid_;
  mutable CellFonts fonts_;  // fitting a font is only a cache of what data() answers
};

}  // namespace shudu
