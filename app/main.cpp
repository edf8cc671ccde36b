// The process's entry: the command line before the toolkit, the platform, then the program,
// then the exit actions while the platform still stands.
#include "app/command_line.h"
#include "app/program.h"
#include "platform/fatal.h"
#include "platform/qt/qt_platform.h"

int main(int argc, char** argv) {
  const CommandLine line = ReadCommandLine(argc, argv);
  if (line.exit_status) return *line.exit_status;
  QtPlatform platform(argc, argv);
  const int status = ProgramEntry(line.puzzle_file);
  RunExitActions();
  return status;
}
