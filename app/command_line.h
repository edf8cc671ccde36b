// The window program's command line: an optional puzzle file to open, --help and --version.
// It is read before the toolkit starts, so that help and version need no display.
#pragma once

#include <optional>
#include <string>

namespace shudu {

struct CommandLine {
  // Set when the program is to end at once with this status: 0 after printing the help or the
  // version, 4 when they could not be written, 2 after a usage error.
  std::optional<int> exit_status;
  // The puzzle file to open, made absolute against the folder the program was started in;
  // empty when none was named.
  std::string puzzle_file;
};

CommandLine ReadCommandLine(int argc, char** argv);

}  // namespace shudu
