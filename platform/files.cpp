// What files.h is the same on every system: a File's moves, and the reads by name, which
// open the file and read it through the system's own ReadWholeFile of an open file.
#include <string>
#include <utility>

#include "platform/files.h"

namespace shudu {

File File::Borrow(std::intptr_t native) {
  File file;
  file.native_ = native;
  return file;
}

File::File(File&& other) noexcept
    : native_(std::exchange(other.native_, -1)),
      owned_(std::exchange(other.owned_, false)),
      awaits_writer_(std::exchange(other.awaits_writer_, false)) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    File gone(std::move(*this));
    native_ = std::exchange(other.native_, -1);
    owned_ = std::exchange(other.owned_, false);
    awaits_writer_ = std::exchange(other.awaits_writer_, false);
  }
  return *this;
}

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

}  // namespace shudu
