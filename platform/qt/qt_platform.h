// The platform's start on Qt: the application object with the program's name, version and
// desktop id, the fatal-error report, the program's directory as the current one. RunOnPlatform
// makes one around the program; the Qt tests make one in their main.
#pragma once

#include <memory>

class QApplication;

namespace shudu {

class QtPlatform {
 public:
  // argc and argv must outlive the platform, as QApplication keeps them.
  QtPlatform(int& argc, char** argv);
  ~QtPlatform();

  QtPlatform(const QtPlatform&) = delete;
  QtPlatform& operator=(const QtPlatform&) = delete;

 private:
  std::unique_ptr<QApplication> application_;
};

}  // namespace shudu
