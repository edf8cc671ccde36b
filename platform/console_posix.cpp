// Arguments and printed texts on POSIX systems: argv's bytes, the standard streams.
#include "platform/console.h"

#include "platform/files.h"

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

std::optional<std::string> PrintProgramText(const std::string& text, bool error) {
  return WriteAll(error ? File::StandardError() : File::StandardOutput(), text);
}
