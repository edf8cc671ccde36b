// Cuts a stream into lines as it arrives, piece by piece, keeping at most a bounded start of
// each line: a line longer than that is no puzzle line anyway, unless the rest is a comment or
// blanks, and telling that needs no more than the rest's bytes as they pass.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace shudu {

struct InputLine {
  std::string_view text;  // the line without its LF; only its start when cut
  long number = 0;        // counted from 1
  // Cut, and the rest holds more than blanks, a final CR and a comment: it cannot be read.
  bool unreadable = false;
};

class LineSplitter {
 public:
  static constexpr std::size_t kKeptBytes = 64 * 1024;

  using LineSink = std::function<bool(const InputLine& line)>;

  // Gives every line that is not empty (nor a CR alone) to sink; sink returns false to stop.
  // kept: how much of a line is kept.
  explicit LineSplitter(LineSink sink, std::size_t kept = kKeptBytes);

  // Takes the next bytes; false once the sink has said stop.
  bool Take(std::string_view bytes);
  // True while zero bytes cannot change how the line under way is read: it is past its cut and
  // already unreadable, or in its comment. Only its LF matters then.
  bool IgnoresZeros() const { return unreadable_ || comment_; }
  // The stream has ended: a last line without LF is given too.
  bool Finish();

 private:
  void Keep(std::string_view bytes);
  bool EndLine();

  LineSink sink_;
  std::size_t kept_;
  std::string line_;
  long number_ = 0;
  std::size_t length_ = 0;  // bytes of the line under way
  bool comment_ = false;     // a '#' has been seen in this line
  bool cut_ = false;         // the line is longer than what is kept
  bool after_cr_ = false;    // past the cut, the last byte was a CR that may be the final one
  bool unreadable_ = false;  // past the cut, a byte that is not blank outside a comment
  bool stopped_ = false;
};

}  // namespace shudu
