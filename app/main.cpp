// The process's entry: the platform first, then the program, then the exit actions while the
// platform still stands.
#include "app/program.h"
#include "platform/fatal.h"
#include "platform/qt/qt_platform.h"

int main(int argc, char** argv) {
  QtPlatform platform(argc, argv);
  const int status = ProgramEntry();
  RunExitActions();
  return status;
}
