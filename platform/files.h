// What the program needs of the file system.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The directory that holds the running program, without a trailing separator.
std::string ProgramDirectory();

// What a read may open by name. The window reads regular files only: anything else (a FIFO, a
// device) may block or never end. The command-line tool also reads pipes and FIFOs to their end.
enum class FileKinds { kRegular, kRegularOrPipe };

// What a reader of a file's bytes wants after a piece: more, no more, or more but no zero bytes
// (a run of them would change nothing for it), so that a read may jump over the holes of a
// sparse file, which read as zero bytes.
enum class Wanted { kMore, kEnough, kMoreButNoZeros };

// Takes a file's bytes in order, a piece at a time.
using ByteSink = std::function<Wanted(std::string_view bytes)>;

// How a read ended: read (the bytes went to the sink, to the end of the file or to where the
// sink stopped), or not, with why not in a few words for a message.
struct FileRead {
  bool read = false;
  std::string error;
};

// Reads the file at path, opened read only and without blocking on the open, into sink from its
// start. Not read: it cannot be opened, it is of a kind not allowed, or a read failed (the sink
// may have had some bytes by then, so a caller that must not act on part of a file waits for
// the outcome). A FIFO that no process opens for writing within about a second is not read
// either, rather than waiting for ever.
FileRead ReadWholeFile(const std::string& path, FileKinds kinds, const ByteSink& sink);

// The same for a file that is already open, such as standard input, whatever its kind.
FileRead ReadWholeFile(int fd, const ByteSink& sink);

// The whole content of a regular file of at most limit bytes; nothing when it cannot be opened
// or read, or holds more than that (why, when given, then says which in a few words). The
// limit keeps a huge or sparse file from taking all memory.
std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t limit,
                                         std::string* why = nullptr);
