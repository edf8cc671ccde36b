// The reads by name, the same on every system: they open the file and read it through the
// system's own ReadWholeFile of an open file.
#include <string>
#include <utility>

#include "platform/files.h"

FileRead ReadWholeFile(const std::string& path, FileKinds kinds, const ByteSink& sink) {
  std::string why;
  const File file = OpenForReading(path, kinds, why);
  if (!file.IsOpen()) return {false, std::move(why)};
  return ReadWholeFile(file, sink);
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t limit,
                                         std::string* why) {
  std::string content;
  bool too_large = false;
  FileRead read = ReadWholeFile(path, FileKinds::kRegular, [&](std::string_view bytes) {
    if (bytes.size() > limit - content.size()) {
      too_large = true;
      return Wanted::kEnough;
    }
    content.append(bytes);
    return Wanted::kMore;
  });
  if (read.read && too_large) read = {false, "is larger than " + std::to_string(limit) + " bytes"};
  if (!read.read) {
    if (why) *why = read.error;
    return std::nullopt;
  }
  return content;
}
