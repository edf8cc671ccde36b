// Pixel sizes only: a point size would make the cell height depend on the screen's DPI.
#include "platform/qt/cell_fonts.h"

#include <QFontMetrics>

namespace shudu {

void CellFonts::SetBase(const QFont& base) {
  base_ = base;
  fitted_.clear();
}

const QFont& CellFonts::ForHeight(int height) {
  if (height <= 0) return base_;
  auto found = fitted_.find(height);
  if (found != fitted_.end()) return *found;
  // setPixelSize sets the em height; the line height adds the leading on top, so the size is
  // stepped down until the whole character cell fits.
  QFont font = base_;
  int size = height;
  font.setPixelSize(size);
  while (size > 1 && QFontMetrics(font).height() > height) font.setPixelSize(--size);
  return *fitted_.insert(height, font);
}

}  // namespace shudu
