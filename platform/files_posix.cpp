// The program's folder, file reads and writes on POSIX systems. The folder comes from
// /proc/self/exe, which Linux provides; the holes of a sparse file are skipped with SEEK_DATA
// where the file system can tell them, and read as zero bytes where it cannot.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/files.h"

namespace shudu {

// What the implementation reads and sets inside a File.
struct FileAccess {
  static int Descriptor(const File& file) { return static_cast<int>(file.native_); }
  static bool AwaitsWriter(const File& file) { return file.awaits_writer_; }
  static File Own(int fd) {
    File file;
    file.native_ = fd;
    file.owned_ = true;
    return file;
  }
  static void MarkAwaitsWriter(File& file) { file.awaits_writer_ = true; }
};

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

void WaitWritable(int fd) {
  pollfd entry{fd, POLLOUT, 0};
  while (poll(&entry, 1, -1) < 0 && errno == EINTR) {
  }
}

// Reads fd to its end into sink. A non-blocking fd with nothing to read yet is waited for. With
// fifo_writer_needed, an end of file before any writer appeared is taken as the end only once
// a writer has come and gone; when none comes within the wait, the read fails.
FileRead ReadInto(int fd, const ByteSink& sink, bool fifo_writer_needed,
                  const BeforeWait& before_wait) {
  std::array<char, kPieceSize> piece;
  struct stat status {};
  const bool regular = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  enum class Writer { kSeen, kNotYet, kCameAndWent, kNoneCame } writer =
      fifo_writer_needed ? Writer::kNotYet : Writer::kSeen;
  for (;;) {
    // A regular file never makes a reader wait; anything else may, and the reader hears of it
    // before the wait begins.
    if (before_wait && !regular && !WaitReadable(fd, 0) && !before_wait()) return {true, {}};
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

File File::StandardInput() { return Borrow(STDIN_FILENO); }
File File::StandardOutput() { return Borrow(STDOUT_FILENO); }
File File::StandardError() { return Borrow(STDERR_FILENO); }

File::~File() {
  if (owned_ && native_ >= 0) close(static_cast<int>(native_));
}

bool File::IsOpen() const { return native_ >= 0; }

std::string ProgramDirectory() {
  std::string path(256, '\0');
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    // No /proc: the current directory stands in, the folder the program was started in.
    if (length < 0) return ".";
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

File OpenForReading(const std::string& path, FileKinds kinds, std::string& why) {
  // O_NONBLOCK keeps a FIFO under that name from blocking the open until a writer comes.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    why = std::strerror(errno);
    return {};
  }
  File file = FileAccess::Own(fd);
  struct stat status {};
  if (fstat(fd, &status) != 0) {
    why = std::strerror(errno);
  } else if (S_ISREG(status.st_mode)) {
    return file;
  } else if (S_ISFIFO(status.st_mode) && kinds == FileKinds::kRegularOrPipe) {
    FileAccess::MarkAwaitsWriter(file);
    return file;
  } else if (S_ISDIR(status.st_mode)) {
    why = "is a directory";
  } else {
    why = kinds == FileKinds::kRegular ? "is not a regular file" : "is not a regular file or a pipe";
  }
  return {};
}

FileRead ReadWholeFile(const File& file, const ByteSink& sink, const BeforeWait& before_wait) {
  return ReadInto(FileAccess::Descriptor(file), sink, FileAccess::AwaitsWriter(file), before_wait);
}

std::optional<std::string> WriteAll(const File& file, std::string_view bytes) {
  const int fd = FileAccess::Descriptor(file);
  while (!bytes.empty()) {
    const ssize_t count = write(fd, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    // An output left non-blocking by the program that made it (a full pipe, a slow terminal)
    // takes the bytes once its reader has made room.
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      WaitWritable(fd);
      continue;
    }
    if (count <= 0) return count < 0 ? std::strerror(errno) : "nothing was written";
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return std::nullopt;
}

bool IsTerminal(const File& file) { return isatty(FileAccess::Descriptor(file)) == 1; }

std::optional<FileIdentity> RegularFileIdentity(const File& file) {
  struct stat status {};
  if (fstat(FileAccess::Descriptor(file), &status) != 0 || !S_ISREG(status.st_mode)) {
    return std::nullopt;
  }
  return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                      static_cast<std::uint64_t>(status.st_ino)};
}

}  // namespace shudu
