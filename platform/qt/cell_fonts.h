// Fonts for a grid whose cells ask for a character-cell height in pixels, leading included.
#pragma once

#include <QFont>
#include <QHash>

namespace shudu {

class CellFonts {
 public:
  explicit CellFonts(const QFont& base = QFont()) : base_(base) {}

  // A new base font forgets every font fitted to the old one.
  void SetBase(const QFont& base);
  const QFont& Base() const { return base_; }

  // The base font at the largest pixel size whose line height is at most height; the base
  // font itself for a height of 0 or less.
  const QFont& ForHeight(int height);

 private:
  QFont base_;
  QHash<int, QFont> fitted_;
};

}  // namespace shudu
