#include "cli/line_input.h"

#include <algorithm>

namespace shudu {

LineSplitter::LineSplitter(LineSink sink, std::size_t kept) : sink_(std::move(sink)), kept_(kept) {
  line_.reserve(std::min<std::size_t>(kept_, 256));
}

bool LineSplitter::Take(std::string_view bytes) {
  while (!bytes.empty() && !stopped_) {
    const std::size_t end = bytes.find('\n');
    Keep(bytes.substr(0, end));
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
    if (!EndLine()) stopped_ = true;
  }
  return !stopped_;
}

bool LineSplitter::Finish() {
  if (stopped_) return false;
  if (length_ > 0 && !EndLine()) stopped_ = true;
  return !stopped_;
}

void LineSplitter::Keep(std::string_view bytes) {
  length_ += bytes.size();
  const std::size_t room = kept_ - std::min(kept_, line_.size());
  const std::string_view kept = bytes.substr(0, room);
  if (!comment_ && kept.find('#') != std::string_view::npos) comment_ = true;
  line_.append(kept);
  if (kept.size() == bytes.size()) return;
  // Past the cut only whether the rest could still leave a puzzle line matters. A CR at the
  // cut is followed by more, so it is no final CR.
  if (!cut_) after_cr_ = !line_.empty() && line_.back() == '\r';
  cut_ = true;
  for (const char c : bytes.substr(kept.size())) {
    if (comment_ || unreadable_) return;
    if (after_cr_) unreadable_ = true;  // a CR inside the line is no blank
    after_cr_ = false;
    if (c == '#') {
      comment_ = true;
    } else if (c == '\r') {
      after_cr_ = true;
    } else if (c != ' ' && c != '\t') {
      unreadable_ = true;
    }
  }
}

bool LineSplitter::EndLine() {
  ++number_;
  // An empty line (or one of a CR alone) is skipped by every reader; a file of millions of
  // them should cost no more than finding their ends.
  if (line_.empty() || (line_.size() == 1 && line_[0] == '\r')) {
    line_.clear();
    length_ = 0;
    comment_ = after_cr_ = unreadable_ = cut_ = false;
    return true;
  }
  const InputLine line{line_, number_, unreadable_};
  const bool go_on = sink_(line);
  line_.clear();
  length_ = 0;
  comment_ = after_cr_ = unreadable_ = cut_ = false;
  return go_on;
}

}  // namespace shudu
