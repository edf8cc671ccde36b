// Arguments and printed texts on POSIX systems: argv's bytes, the standard streams.
#include "platform/console.h"

#include <filesystem>
#include <system_error>

#include "platform/files.h"

namespace shudu {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  // The range ends at argc, so argv's closing null pointer never becomes a string.
  return std::vector<std::string>(argv, argv + argc);
}

std::vector<std::string> ExpandFilePatterns(const std::vector<std::string>& arguments) {
  return arguments;
}

std::string AbsolutePath(const std::string& name) {
  std::error_code error;
  // With the error_code a failure returns here instead of throwing; dots stay, so "../a" in
  // /home/x gives "/home/x/../a".
  const std::filesystem::path absolute = std::filesystem::absolute(name, error);
  return error ? name : absolute.string();
}

std::optional<std::string> PrintProgramText(const std::string& text, bool error) {
  // The temporary File only borrows the stream, so its end leaves the stream open.
  return WriteAll(error ? File::StandardError() : File::StandardOutput(), text);
}

}  // namespace shudu
