// An opacity target that remembers every value it is given, from whichever thread.
#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/opacity.h"

namespace shudu {

class OpacityRecorder {
 public:
  OpacityRecorder()
      : id_(RegisterOpacityTarget([this](int alpha) {
          std::lock_guard<std::mutex> lock(mutex_);
          values_.push_back(alpha);
        })) {}
  ~OpacityRecorder() { UnregisterOpacityTarget(id_); }
  OpacityRecorder(const OpacityRecorder&) = delete;
  OpacityRecorder& operator=(const OpacityRecorder&) = delete;

  WindowId Id() const { return id_; }

  std::vector<int> Values() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return values_;
  }

  // Waits until the window has been made opaque, then a while longer so that a request after
  // it would show; false when the deadline passes first.
  bool WaitUntilOpaque(std::chrono::seconds deadline = std::chrono::seconds(60)) const {
    const auto give_up = std::chrono::steady_clock::now() + deadline;
    while (std::chrono::steady_clock::now() < give_up) {
      const std::vector<int> values = Values();
      if (!values.empty() && values.back() == 255) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<int> values_;
  WindowId id_;
};

}  // namespace shudu
