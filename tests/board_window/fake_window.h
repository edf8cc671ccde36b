// A Window over a plain GridModel, on a screen of chosen size, that records where it was
// moved and which notices it showed.
#pragma once

#include <string>
#include <vector>

#include "platform/grid_model.h"
#include "platform/window.h"

class FakeWindow final : public Window {
 public:
  static constexpr int kWidth = 544;
  static constexpr int kHeight = 543;

  explicit FakeWindow(int screen_width = 1920, int screen_height = 1080, WindowId handle = 0)
      : screen_width_(screen_width), screen_height_(screen_height), handle_(handle) {}

  GridModel& Grid() override { return grid; }
  int ScreenWidth() const override { return screen_width_; }
  int ScreenHeight() const override { return screen_height_; }
  int WindowWidth() const override { return kWidth; }
  int WindowHeight() const override { return kHeight; }
  void SetWindowLeft(int x) override { moves.push_back("left " + std::to_string(x)); }
  void SetWindowTop(int y) override { moves.push_back("top " + std::to_string(y)); }
  WindowId WindowHandle() const override { return handle_; }
  void ShowNotice(const std::string& text) override { notices.push_back(text); }

  GridModel grid;
  std::vector<std::string> moves;  // "left 688", "top 134", in the order they happened
  std::vector<std::string> notices;

 private:
  int screen_width_;
  int screen_height_;
  WindowId handle_;
};
