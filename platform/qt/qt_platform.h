// The platform's start on Qt: the application object, the fatal-error report, the program's
// directory as the current one. Constructed first thing in main, destroyed last.
#pragma once

#include <memory>

class QApplication;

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
