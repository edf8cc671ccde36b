// Output that notices a failed write as soon as it happens: a full disk or a closed stream must
// end the run with a message, not after every puzzle has been solved, and never silently.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace shudu {

class CheckedOutput {
 public:
  // Writes to file, gathering up to capacity bytes between writes (0: every Write goes out).
  CheckedOutput(const File& file, std::size_t capacity);

  // False once a write has failed; nothing is written after that.
  bool Write(std::string_view text);
  bool Flush();

  bool failed() const { return !error_.empty(); }
  // Why the write failed, in the system's words.
  const std::string& error() const { return error_; }

 private:
  bool WriteOut(std::string_view bytes);

  const File& file_;
  std::size_t capacity_;
  std::string buffer_;
  std::string error_;
};

}  // namespace shudu
