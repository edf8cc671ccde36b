#include "cli/output.h"

#ifdef _WIN32
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "cli/solve_run.h"
#endif

namespace shudu {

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
#ifdef _WIN32
    // Windows has no SIGPIPE: a reader that has gone (sudoku-solve.exe | more, then q) ends the
    // run here, as the signal does on Linux, quietly and with the status of a failed write. The
    // file layer names every closed-pipe error with the C library's words for EPIPE.
    if (*why == std::strerror(EPIPE)) std::_Exit(kExitWriteError);
#endif
    error_ = *why;
    return false;
  }
  return true;
}

}  // namespace shudu
