#include "cli/output.h"

CheckedOutput::CheckedOutput(const File& file, std::size_t capacity)
    : file_(file), capacity_(capacity) {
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
  const bool written = buffer_.empty() || WriteOut(buffer_);
  buffer_.clear();
  return written;
}

bool CheckedOutput::WriteOut(std::string_view bytes) {
  if (const std::optional<std::string> why = WriteAll(file_, bytes)) {
    error_ = *why;
    return false;
  }
  return true;
}
