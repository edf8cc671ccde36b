// The process's entry: the command line before the toolkit, then the program on the backend,
// which runs the exit actions while it still stands.
#include "app/command_line.h"
#include "app/program.h"
#include "platform/window.h"

namespace shudu {
namespace {

int RunProgram(void* line) { return ProgramEntry(static_cast<CommandLine*>(line)->puzzle_file); }

}  // namespace
}  // namespace shudu

int main(int argc, char** argv) {
  using namespace shudu;
  CommandLine line = ReadCommandLine(argc, argv);
  if (line.exit_status) return *line.exit_status;
  return RunOnPlatform(argc, argv, RunProgram, &line);
}
