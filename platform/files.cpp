// The program's directory and whole-file reads, on Linux.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

std::string ReadWholeFile(const std::string& path) {
  // O_NONBLOCK keeps a FIFO under that name from blocking the open; it is refused below.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {};
  std::string content;
  struct stat status {};
  bool ok = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  if (ok) {
    // The size is only a hint: the file may grow while it is read.
    content.resize(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t filled = 0;
    for (;;) {
      if (filled == content.size()) content.resize(content.size() * 2);
      const ssize_t count = read(fd, content.data() + filled, content.size() - filled);
      if (count == 0) break;
      if (count < 0) {
        if (errno == EINTR) continue;
        ok = false;
        break;
      }
      filled += static_cast<std::size_t>(count);
    }
    content.resize(filled);
  }
  close(fd);
  if (!ok) return {};
  return content;
}
