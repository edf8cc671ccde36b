#include "cli/output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

CheckedOutput::CheckedOutput(int fd, std::size_t capacity) : fd_(fd), capacity_(capacity) {
  buffer_.reserve(capacity);
}

bool CheckedOutput::Write(std::string_view text) {
  if (failed()) return false;
  if (buffer_.size() + text.size() <= capacity_) {
    buffer_.append(text);
    return true;
  }
  return Flush() && (text.size() <= capacity_ ? (buffer_.append(text), true) : WriteOut(text));
}

bool CheckedOutput::Flush() {
  if (failed()) return false;
  const bool written = WriteOut(buffer_);
  buffer_.clear();
  return written;
}

bool CheckedOutput::WriteOut(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = write(fd_, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      error_ = count < 0 ? std::strerror(errno) : "nothing was written";
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}
