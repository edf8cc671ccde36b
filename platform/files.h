// What the program needs of the file system: the folder that holds it, files read to their end
// piece by piece, and output written whole. Open files go through one opaque type, so that each
// system implements all of this in one source file of its own and no caller sees how.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace shudu {

// An open file: one of the program's standard streams, borrowed, or a file opened by name,
// owned and closed when the File goes. A File that is not open fails every read and write.
class File {
 public:
  static File StandardInput();
  static File StandardOutput();
  static File StandardError();
  // Borrows a file the caller opened with the system's own calls (a test's pipe, say); the
  // caller keeps it open while the File is in use and closes it afterwards.
  static File Borrow(std::intptr_t native);

  File() = default;
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  bool IsOpen() const;

 private:
  friend struct FileAccess;  // the system's implementation, in its own source file

  std::intptr_t native_ = -1;  // the system's own handle; its meaning is the system's
  bool owned_ = false;
  // Opened by name while possibly nobody writes to it yet: an end of file before a writer
  // came is no end.
  bool awaits_writer_ = false;
};

// The directory that holds the running program, without a trailing separator.
std::string ProgramDirectory();

// What a read may open by name. The window reads regular files only: anything else (a named
// pipe, a device) may block or never end. The command-line tool also reads named pipes to their
// end.
enum class FileKinds { kRegular, kRegularOrPipe };

// Opens path for reading without waiting for a writer, and refuses a kind that is not allowed.
// A File that is not open when it cannot, with why not in a few words for a message.
File OpenForReading(const std::string& path, FileKinds kinds, std::string& why);

// What a reader of a file's bytes wants after a piece: more, no more, or more but no zero bytes
// (a run of them would change nothing for it), so that a read may jump over the holes of a
// sparse file, which read as zero bytes.
enum class Wanted { kMore, kEnough, kMoreButNoZeros };

// Takes a file's bytes in order, a piece at a time.
using ByteSink = std::function<Wanted(std::string_view bytes)>;

// Called each time the next read would have to wait for its writer (a pipe, a named pipe or a
// terminal whose writer is slow), before waiting; false stops the read there. A reader that
// answers as it reads, such as a filter in a pipeline, hands out what it has at that moment.
using BeforeWait = std::function<bool()>;

// How a read ended: read (the bytes went to the sink, to the end of the file or to where the
// sink or BeforeWait stopped), or not, with why not in a few words for a message.
struct FileRead {
  bool read = false;
  std::string error;
};

// Reads an open file from where it stands to its end into sink, whatever its kind. Not read: a
// read failed (the sink may have had some bytes by then, so a caller that must not act on part
// of a file waits for the outcome), or a named pipe opened by OpenForReading found no process
// that writes to it within about a second, rather than waiting for ever.
FileRead ReadWholeFile(const File& file, const ByteSink& sink, const BeforeWait& before_wait = {});

// Opens path (as OpenForReading) and reads it from its start into sink.
FileRead ReadWholeFile(const std::string& path, FileKinds kinds, const ByteSink& sink);

// The whole content of a regular file of at most limit bytes; nothing when it cannot be opened
// or read, or holds more than that (why, when given, then says which in a few words). The
// limit keeps a huge or sparse file from taking all memory.
std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t limit,
                                         std::string* why = nullptr);

// Writes every byte, waiting as the file needs; nothing when all went out, otherwise why not in
// the system's words. Where the system ends a program that writes to a pipe nobody reads any
// more (a signal with its default action), that happens here as for any program.
std::optional<std::string> WriteAll(const File& file, std::string_view bytes);

// True for a terminal, where a person reads every line as it comes.
bool IsTerminal(const File& file);

// Which regular file an open file is, so that two opens of one file can be told: whatever is
// written to one would be read back from the other. Taken once, it stays true of that file even
// when the system later hands the same handle to another open.
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  bool operator==(const FileIdentity&) const = default;
};

// Nothing for anything but an open regular file (a pipe, a terminal, a closed file).
std::optional<FileIdentity> RegularFileIdentity(const File& file);

}  // namespace shudu
