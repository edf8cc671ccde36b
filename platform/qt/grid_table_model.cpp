// A thin adapter: data() answers only the roles the grid has a value for.
#include "platform/qt/grid_table_model.h"

#include <QBrush>
#include <QString>

#include "platform/qt/qt_looks.h"

namespace shudu {
namespace {

Qt::Alignment ToQtAlignment(HorizontalAlignment alignment) {
  // The grid centres every text vertically, whatever its horizontal alignment.
  switch (alignment) {
    case HorizontalAlignment::kCentre:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case HorizontalAlignment::kRight:
      return Qt::AlignRight | Qt::AlignVCenter;
    case HorizontalAlignment::kLeft:
      break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

// The first characters of a UTF-8 text, cut where a character begins.
QString ShownPrefix(const std::string& text) {
  std::size_t characters = 0;
  std::size_t end = 0;
  for (; end < text.size(); ++end) {
    const bool starts_character = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
    if (starts_character && characters++ == kShownCharacters) break;
  }
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(end));
}

}  // namespace

GridTableModel::GridTableModel(QObject* parent) : QAbstractTableModel(parent) {
  grid_.SetListener(this);
}

GridTableModel::~GridTableModel() { grid_.SetListener(nullptr); }

void GridTableModel::SetBaseFont(const QFont& font) {
  fonts_.SetBase(font);
  RepaintAll();
}

int GridTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid_.Rows();
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid_.Columns();
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
    return {};
  }
  const GridCellLook& look = grid_.Look(index.row(), index.column());
  switch (role) {
    // Strings even for digits: a number here would give the editor a spin box.
    case Qt::DisplayRole:
      return ShownPrefix(look.text);
    case Qt::EditRole:
      return QString::fromStdString(look.text);
    case Qt::ForegroundRole:
      return QBrush(ToQColor(look.text_colour));
    case Qt::BackgroundRole:
      return QBrush(ToQColor(look.background));
    case Qt::FontRole:
      return fonts_.ForHeight(look.font_height);
    case Qt::TextAlignmentRole:
      return static_cast<int>(ToQtAlignment(look.alignment));
    case kSmallDigitsRole:
      return static_cast<int>(look.small_digits);
    case kMarkRole:
      return static_cast<int>(look.mark);
    default:
      return {};
  }
}

bool GridTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole) return false;
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
    return false;
  }
  // The grid model signals the change itself (CellChanged), which emits dataChanged.
  return grid_.EditCellText(index.row(), index.column(), value.toString().toStdString());
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  if (index.isValid() && grid_.IsBoardCell(index.row(), index.column())) {
    flags |= Qt::ItemIsEditable;
  }
  return flags;
}

void GridTableModel::CellChanged(int row, int column) {
  const QModelIndex cell = index(row, column);
  emit dataChanged(cell, cell);
}

// A reset makes every view ask afresh; Qt wants it begun while the rows are still the old ones.
void GridTableModel::RowsAboutToChange() { beginResetModel(); }

void GridTableModel::RowsChanged() { endResetModel(); }

void GridTableModel::RepaintAll() {
  if (grid_.Rows() == 0) return;
  emit dataChanged(index(0, 0), index(grid_.Rows() - 1, grid_.Columns() - 1));
}

}  // namespace shudu
