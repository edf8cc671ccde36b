// What the main window looks like on every backend: its size, where its controls lie, the marks
// a board cell carries, the font sizes and the notice. In logical pixels (those of a 96-dpi
// screen), colours as plain RGB; each backend converts them to its own types.
#pragma once

#include <cstddef>

#include "platform/grid_model.h"

namespace shudu {

// The client area, which is the whole window: it has no frame.
inline constexpr int kWindowWidth = 544;
inline constexpr int kWindowHeight = 543;

// A control's place in the client area.
struct ControlPlace {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The grid 高级表格1 reaches past the window's edges so that only its board shows, and the
// buttons lie outside the visible area, where only Tab reaches them.
inline constexpr ControlPlace kGridPlace{-56, -58, 640, 648};
inline constexpr ControlPlace kReadPlace{1016, 167, 64, 24};       // 按钮2 "读取"
inline constexpr ControlPlace kCalculatePlace{1019, 119, 64, 24};  // 按钮1 "计算"

inline constexpr Rgb kGridLine{192, 192, 192};

// The marks lie within the outer kMarkBand pixels of a board cell, clear of the box colour that
// the middle shows and of the digit: the cursor's frame on the current cell while the grid has
// the focus, a thin one on the other selected cells, and a step's frames over them.
inline constexpr int kMarkBand = 4;
inline constexpr Rgb kMarkColour{0, 0, 128};
inline constexpr int kFocusFrameWidth = 3;
inline constexpr int kSelectionFrameWidth = 1;
// The frames of a step shown, as wide as the current cell's: green for the cells that prove it,
// red for those it changes.
inline constexpr Rgb kProofColour{0, 140, 0};
inline constexpr Rgb kChangeColour{220, 0, 0};
// The small digits stay inside the band, each as high as its ninth of the cell less this.
inline constexpr int kSmallDigitGap = 2;
// The smallest pixel size a too-wide text is drawn in; below it, it is clipped.
inline constexpr int kSmallestTextPixels = 8;
// What a cell paints and measures of its text: its first characters. A cell keeps any text, but
// laying out a text of millions of characters for a 60-pixel cell would take seconds and
// gigabytes at every repaint. The editor and the program see it whole.
inline constexpr std::size_t kShownCharacters = 200;

// The buttons' captions.
inline constexpr int kCaptionPixels = 12;

// The notice over the middle of the window: white on a translucent dark box with rounded
// corners.
inline constexpr int kNoticeWidth = 320;
inline constexpr int kNoticeHeight = 140;
inline constexpr int kNoticeRadius = 18;
inline constexpr int kNoticeTextPixels = 64;
inline constexpr Rgb kNoticeText{255, 255, 255};
inline constexpr Rgb kNoticeBackground{40, 40, 60};
inline constexpr int kNoticeAlpha = 215;  // of 255
// A text too long for the box at 64 pixels (a step with its cells) is wrapped in a smaller
// font in a band along the window's bottom, where it leaves the middle of the board, and most
// of the cells a step marks, in sight.
inline constexpr int kLongNoticePixels = 20;
inline constexpr int kLongNoticeMargin = 8;
inline constexpr int kLongNoticePadding = 10;

}  // namespace shudu
