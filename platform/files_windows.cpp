// The program's folder, file reads and writes on Windows. Names are UTF-8 and go to the system
// as UTF-16 through the wide API, so that every name is found whatever the ANSI code page. A
// console gets its text through the console's own wide calls; files and pipes get the bytes
// as they are, the standard streams in binary mode, so that LF stays LF as on Linux.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <utility>

#include "platform/files.h"
#include "platform/win32/win32_text.h"

namespace shudu {

// What the implementation reads and sets inside a File.
struct FileAccess {
  static HANDLE Handle(const File& file) { return reinterpret_cast<HANDLE>(file.native_); }
  static File Own(HANDLE handle) {
    File file;
    file.native_ = reinterpret_cast<std::intptr_t>(handle);
    file.owned_ = true;
    return file;
  }
};

namespace {

// Reads in pieces of this size, so memory does not depend on the file's size.
constexpr DWORD kPieceSize = 64 * 1024;

// The C library's standard streams in binary mode, before anything writes to them: what the
// program prints (the window program's help, say) keeps its LF line ends.
const bool g_binary_streams = [] {
  for (const int fd : {0, 1, 2}) _setmode(fd, _O_BINARY);
  return true;
}();

FileRead Failed(std::string why) { return {false, std::move(why)}; }

// The system's reasons in the words the Linux program uses for the same cases.
std::string Reason(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
      return std::strerror(ENOENT);
    case ERROR_ACCESS_DENIED:
      return std::strerror(EACCES);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return "is in use by another program";
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return std::strerror(ENOMEM);
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:  // the reading end of a pipe is closed
    case ERROR_PIPE_NOT_CONNECTED:
      return std::strerror(EPIPE);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return std::strerror(ENOSPC);
    case ERROR_INVALID_HANDLE:
      return std::strerror(EBADF);
    default:
      break;
  }
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string reason = length ? WideToUtf8(std::wstring_view(text, length)) : std::string();
  if (text) LocalFree(text);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' ||
                             reason.back() == '.' || reason.back() == ' ')) {
    reason.pop_back();
  }
  return reason.empty() ? "error " + std::to_string(error) : reason;
}

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return GetFileType(handle) == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode);
}

// A console's input, as UTF-8. Ctrl+Z at the start of a line is its end, as for every console
// program.
FileRead ReadConsoleInto(HANDLE console, const ByteSink& sink, const BeforeWait& before_wait) {
  std::array<wchar_t, 4096> piece;
  wchar_t high_surrogate = 0;
  for (;;) {
    if (before_wait && !before_wait()) return {true, {}};
    DWORD count = 0;
    if (!ReadConsoleW(console, piece.data(), static_cast<DWORD>(piece.size()), &count, nullptr)) {
      return Failed(Reason(GetLastError()));
    }
    if (count == 0 || piece[0] == 0x1A) return {true, {}};
    std::wstring characters;
    if (high_surrogate) characters += high_surrogate;
    characters.append(piece.data(), count);
    high_surrogate = IS_HIGH_SURROGATE(characters.back()) ? characters.back() : 0;
    if (high_surrogate) characters.pop_back();
    if (sink(WideToUtf8(characters)) == Wanted::kEnough) return {true, {}};
  }
}

bool IsMessagePipe(HANDLE pipe) {
  DWORD flags = 0;
  return GetNamedPipeInfo(pipe, &flags, nullptr, nullptr, nullptr) &&
         (flags & PIPE_TYPE_MESSAGE) != 0;
}

// Reads the handle to its end into sink. A pipe whose writer has gone reports a broken pipe:
// that is its end.
FileRead ReadInto(HANDLE file, const ByteSink& sink, const BeforeWait& before_wait) {
  if (IsConsole(file)) return ReadConsoleInto(file, sink, before_wait);
  std::array<char, kPieceSize> piece;
  const DWORD type = GetFileType(file);
  for (;;) {
    // A file on disk never makes a reader wait; a pipe may, and the reader hears of it before
    // the wait begins.
    if (before_wait && type == FILE_TYPE_PIPE) {
      DWORD available = 0;
      if (PeekNamedPipe(file, nullptr, 0, nullptr, &available, nullptr) && available == 0 &&
          !before_wait()) {
        return {true, {}};
      }
    }
    DWORD count = 0;
    if (!ReadFile(file, piece.data(), kPieceSize, &count, nullptr)) {
      const DWORD error = GetLastError();
      if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return {true, {}};
      return Failed(Reason(error));
    }
    if (count == 0) {
      // A message pipe may deliver an empty message, which is no end; a byte pipe (an
      // anonymous pipe, a shell's pipe under wine) reads nothing only at its end.
      if (type == FILE_TYPE_PIPE && IsMessagePipe(file)) continue;
      return {true, {}};
    }
    if (sink(std::string_view(piece.data(), count)) == Wanted::kEnough) return {true, {}};
  }
}

// Bytes of a UTF-8 character that a write left unfinished, per console, until the next write
// brings the rest: output is written in pieces that need not end where a character does.
struct ConsoleCarry {
  std::mutex lock;
  HANDLE console = nullptr;
  std::string bytes;
};
ConsoleCarry g_console_carry;

// The longest prefix of bytes that ends where a UTF-8 character does.
std::size_t WholeCharacters(std::string_view bytes) {
  std::size_t end = bytes.size();
  std::size_t back = 0;
  while (back < 4 && back < end &&
         (static_cast<unsigned char>(bytes[end - 1 - back]) & 0xC0) == 0x80) {
    ++back;
  }
  if (back == end) return end;
  const auto lead = static_cast<unsigned char>(bytes[end - 1 - back]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return length > back + 1 ? end - 1 - back : end;
}

std::optional<std::string> WriteConsoleText(HANDLE console, std::string_view bytes) {
  std::lock_guard<std::mutex> hold(g_console_carry.lock);
  if (g_console_carry.console != console) {
    g_console_carry.console = console;
    g_console_carry.bytes.clear();
  }
  std::string text = std::move(g_console_carry.bytes);
  text.append(bytes);
  const std::size_t whole = WholeCharacters(text);
  g_console_carry.bytes = text.substr(whole);
  std::wstring wide = Utf8ToWide(std::string_view(text).substr(0, whole));
  std::wstring_view rest = wide;
  while (!rest.empty()) {
    DWORD written = 0;
    const auto count = static_cast<DWORD>(rest.size() < 16384 ? rest.size() : 16384);
    if (!WriteConsoleW(console, rest.data(), count, &written, nullptr)) {
      return Reason(GetLastError());
    }
    if (written == 0) return std::string("nothing was written");
    rest.remove_prefix(written);
  }
  return std::nullopt;
}

}  // namespace

File File::StandardInput() { return Borrow(reinterpret_cast<std::intptr_t>(GetStdHandle(STD_INPUT_HANDLE))); }
File File::StandardOutput() { return Borrow(reinterpret_cast<std::intptr_t>(GetStdHandle(STD_OUTPUT_HANDLE))); }
File File::StandardError() { return Borrow(reinterpret_cast<std::intptr_t>(GetStdHandle(STD_ERROR_HANDLE))); }

File::~File() {
  if (owned_ && IsOpen()) CloseHandle(FileAccess::Handle(*this));
}

// A program started without standard streams has none: their handles are null.
bool File::IsOpen() const { return native_ != -1 && native_ != 0; }

std::string ProgramDirectory() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return ".";  // the current directory, which start-up sets to it
    // A result that fills the buffer may have been cut.
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return WideToUtf8(path.substr(0, path.find_last_of(L"\\/")));
}

File OpenForReading(const std::string& path, FileKinds kinds, std::string& why) {
  const std::wstring name = Utf8ToWide(path);
  // A directory cannot be opened as a file at all; say what it is.
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    why = "is a directory";
    return {};
  }
  // Others may read the file meanwhile, none may write it.
  const HANDLE handle = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    why = Reason(GetLastError());
    return {};
  }
  File file = FileAccess::Own(handle);
  const DWORD type = GetFileType(handle);
  if (type == FILE_TYPE_DISK) return file;
  if (type == FILE_TYPE_PIPE && kinds == FileKinds::kRegularOrPipe) return file;
  // A device: CON, NUL, COM1.
  why = kinds == FileKinds::kRegular ? "is not a regular file" : "is not a regular file or a pipe";
  return {};
}

FileRead ReadWholeFile(const File& file, const ByteSink& sink, const BeforeWait& before_wait) {
  if (!file.IsOpen()) return Failed(std::strerror(EBADF));
  return ReadInto(FileAccess::Handle(file), sink, before_wait);
}

// Windows has no signal for a pipe nobody reads: the write fails, and its caller decides.
std::optional<std::string> WriteAll(const File& file, std::string_view bytes) {
  if (!file.IsOpen()) return std::string(std::strerror(EBADF));
  const HANDLE handle = FileAccess::Handle(file);
  if (IsConsole(handle)) return WriteConsoleText(handle, bytes);
  while (!bytes.empty()) {
    DWORD written = 0;
    const auto count = static_cast<DWORD>(bytes.size() < (1u << 30) ? bytes.size() : (1u << 30));
    if (!WriteFile(handle, bytes.data(), count, &written, nullptr)) {
      return Reason(GetLastError());
    }
    if (written == 0) return std::string("nothing was written");
    bytes.remove_prefix(written);
  }
  return std::nullopt;
}

bool IsTerminal(const File& file) { return file.IsOpen() && IsConsole(FileAccess::Handle(file)); }

std::optional<FileIdentity> RegularFileIdentity(const File& file) {
  if (!file.IsOpen()) return std::nullopt;
  const HANDLE handle = FileAccess::Handle(file);
  BY_HANDLE_FILE_INFORMATION information{};
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &information) ||
      (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return std::nullopt;
  }
  return FileIdentity{information.dwVolumeSerialNumber,
                      (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) |
                          information.nFileIndexLow};
}

}  // namespace shudu
