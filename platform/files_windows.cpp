// The program's directory and file reads, on Windows. Names are UTF-8 and go to the system as
// UTF-16 through the wide API, so that every name is found whatever the ANSI code page.
#include <windows.h>

#include <io.h>

#include <array>
#include <cstring>

#include "platform/files.h"
#include "platform/win32/win32_text.h"

namespace {

// Reads in pieces of this size, so memory does not depend on the file's size.
constexpr DWORD kPieceSize = 64 * 1024;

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
    case ERROR_PIPE_BUSY:
      return std::strerror(EBUSY);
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

FileRead FailedWithLastError() { return Failed(Reason(GetLastError())); }

// Reads the handle to its end into sink. A pipe whose writer has gone reports a broken pipe:
// that is its end.
FileRead ReadInto(HANDLE file, const ByteSink& sink) {
  std::array<char, kPieceSize> piece;
  for (;;) {
    DWORD count = 0;
    if (!ReadFile(file, piece.data(), kPieceSize, &count, nullptr)) {
      const DWORD error = GetLastError();
      if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return {true, {}};
      return Failed(Reason(error));
    }
    if (count == 0) {
      // A pipe may deliver an empty message; only a file's end is its end.
      if (GetFileType(file) == FILE_TYPE_PIPE) continue;
      return {true, {}};
    }
    if (sink(std::string_view(piece.data(), count)) == Wanted::kEnough) return {true, {}};
  }
}

}  // namespace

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

FileRead ReadWholeFile(const std::string& path, FileKinds kinds, const ByteSink& sink) {
  const std::wstring name = Utf8ToWide(path);
  // A directory cannot be opened as a file at all; say what it is.
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return Failed("is a directory");
  }
  // Others may read the file meanwhile, none may write it.
  const HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return FailedWithLastError();
  FileRead result;
  switch (GetFileType(file)) {
    case FILE_TYPE_DISK:
      result = ReadInto(file, sink);
      break;
    case FILE_TYPE_PIPE:
      if (kinds == FileKinds::kRegularOrPipe) {
        result = ReadInto(file, sink);
        break;
      }
      [[fallthrough]];
    default:  // a device: CON, NUL, COM1
      result = Failed(kinds == FileKinds::kRegular ? "is not a regular file"
                                                   : "is not a regular file or a pipe");
      break;
  }
  CloseHandle(file);
  return result;
}

FileRead ReadWholeFile(int fd, const ByteSink& sink) {
  const auto file = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (file == INVALID_HANDLE_VALUE) return Failed(std::strerror(EBADF));
  return ReadInto(file, sink);
}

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
