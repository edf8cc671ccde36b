// The program's directory and file reads, on Linux.
#include "platform/files.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace {

// How long a FIFO may wait for its first writer. A writer started just before or after the read
// needs a moment to be scheduled; one that never comes must not hold the reader for ever.
constexpr int kFifoWriterWaitMs = 1000;

// Reads in pieces of this size, so memory does not depend on the file's size.
constexpr std::size_t kPieceSize = 64 * 1024;

FileRead Failed(std::string why) { return {false, std::move(why)}; }
FileRead FailedWithErrno() { return Failed(std::strerror(errno)); }

// Waits until fd can be read or has hung up; false when timeout_ms passed first.
bool WaitReadable(int fd, int timeout_ms) {
  pollfd entry{fd, POLLIN, 0};
  for (;;) {
    const int ready = poll(&entry, 1, timeout_ms);
    if (ready >= 0) return ready > 0;
    if (errno != EINTR) return true;  // let the next read report what is wrong
  }
}

// Reads fd to its end into sink. A non-blocking fd with nothing to read yet is waited for. With
// fifo_writer_needed, an end of file before any writer appeared is taken as the end only once
// a writer has come and gone; when none comes within the wait, the read fails.
FileRead ReadInto(int fd, const ByteSink& sink, bool fifo_writer_needed) {
  std::array<char, kPieceSize> piece;
  struct stat status {};
  const bool regular = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  enum class Writer { kSeen, kNotYet, kCameAndWent, kNoneCame } writer =
      fifo_writer_needed ? Writer::kNotYet : Writer::kSeen;
  for (;;) {
    const ssize_t count = read(fd, piece.data(), piece.size());
    if (count > 0) {
      writer = Writer::kSeen;
      const Wanted wanted = sink(std::string_view(piece.data(), static_cast<std::size_t>(count)));
      if (wanted == Wanted::kEnough) return {true, {}};
      // The next data after a hole; past the last data, the end. Where the system cannot tell,
      // reading goes on as it was.
      if (wanted == Wanted::kMoreButNoZeros && regular) {
        const off_t here = lseek(fd, 0, SEEK_CUR);
        if (here >= 0 && lseek(fd, here, SEEK_DATA) < 0 && errno == ENXIO) {
          lseek(fd, 0, SEEK_END);
        }
      }
      continue;
    }
    if (count == 0) {
      switch (writer) {
        case Writer::kSeen:
        case Writer::kCameAndWent: return {true, {}};
        case Writer::kNoneCame: return Failed("no process writes to it");
        case Writer::kNotYet:
          // poll tells a writer's coming (data, or its leaving) from a FIFO nobody opened.
          writer = WaitReadable(fd, kFifoWriterWaitMs) ? Writer::kCameAndWent : Writer::kNoneCame;
          continue;
      }
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      writer = Writer::kSeen;  // a writer is there and has not written yet
      WaitReadable(fd, -1);
      continue;
    }
    return FailedWithErrno();
  }
}

}  // namespace

std::string ProgramDirectory() {
  std::string path(256, '\0');
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length < 0) return ".";  // no /proc: the current directory, which start-up sets to it
    // readlink truncates silently; a result that fills the buffer may have been cut.
    if (static_cast<std::size_t>(length) < path.size()) {
      path.resize(static_cast<std::size_t>(length));
      break;
    }
    path.resize(path.size() * 2);
  }
  // A program in "/" gives "": the callers append "/name" themselves.
  return path.substr(0, path.rfind('/'));
}

FileRead ReadWholeFile(const std::string& path, FileKinds kinds, const ByteSink& sink) {
  // O_NONBLOCK keeps a FIFO under that name from blocking the open until a writer comes.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return FailedWithErrno();
  struct stat status {};
  FileRead result;
  if (fstat(fd, &status) != 0) {
    result = FailedWithErrno();
  } else if (S_ISREG(status.st_mode)) {
    result = ReadInto(fd, sink, false);
  } else if (S_ISFIFO(status.st_mode) && kinds == FileKinds::kRegularOrPipe) {
    result = ReadInto(fd, sink, true);
  } else if (S_ISDIR(status.st_mode)) {
    result = Failed("is a directory");
  } else {
    result = Failed(kinds == FileKinds::kRegular ? "is not a regular file"
                                                 : "is not a regular file or a pipe");
  }
  close(fd);
  return result;
}

FileRead ReadWholeFile(int fd, const ByteSink& sink) { return ReadInto(fd, sink, false); }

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
  if (read.read && too_large) read = Failed("is larger than " + std::to_string(limit) + " bytes");
  if (!read.read) {
    if (why) *why = read.error;
    return std::nullopt;
  }
  return content;
}
