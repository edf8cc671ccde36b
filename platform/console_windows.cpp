// Arguments and printed texts on Windows: the wide command line; the standard streams when
// they lead somewhere, else the parent's console, else a message box.
#include <windows.h>

#include <shellapi.h>

#include <algorithm>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/win32/win32_text.h"

namespace shudu {
namespace {

// A window program's standard handles are null unless whoever started it redirected them.
bool LeadsSomewhere(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// The console of the program that started this one, as its standard output and error. A
// process that has a console already (wine gives a window program its parent's) is refused
// the attach with ERROR_ACCESS_DENIED, and writes to the console it has.
bool UseParentConsole() {
  static const bool attached = [] {
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED) {
      return false;
    }
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE) return false;
    if (!LeadsSomewhere(STD_OUTPUT_HANDLE)) SetStdHandle(STD_OUTPUT_HANDLE, console);
    if (!LeadsSomewhere(STD_ERROR_HANDLE)) SetStdHandle(STD_ERROR_HANDLE, console);
    return true;
  }();
  return attached;
}

}  // namespace

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(WideToUtf8(wide[i]));
  LocalFree(wide);
  return arguments;
}

std::vector<std::string> ExpandFilePatterns(const std::vector<std::string>& arguments) {
  std::vector<std::string> expanded;
  for (const std::string& argument : arguments) {
    const std::size_t name_start = argument.find_last_of("\\/:") + 1;  // 0 when there is none
    if (argument.starts_with('-') ||
        argument.find_first_of("*?", name_start) == std::string::npos) {
      expanded.push_back(argument);
      continue;
    }
    std::vector<std::string> matches;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileExW(Utf8ToWide(argument).c_str(), FindExInfoBasic,
                                           &found, FindExSearchNameMatch, nullptr, 0);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        const std::string name = WideToUtf8(found.cFileName);
        if (name != "." && name != "..") matches.push_back(argument.substr(0, name_start) + name);
      } while (FindNextFileW(search, &found));
      FindClose(search);
    }
    if (matches.empty()) matches.push_back(argument);
    std::sort(matches.begin(), matches.end());
    expanded.insert(expanded.end(), matches.begin(), matches.end());
  }
  return expanded;
}

std::string AbsolutePath(const std::string& name) {
  const std::wstring wide = Utf8ToWide(name);
  const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (length == 0) return name;
  std::wstring absolute(length, L'\0');
  const DWORD written = GetFullPathNameW(wide.c_str(), length, absolute.data(), nullptr);
  if (written == 0 || written >= length) return name;
  absolute.resize(written);
  return WideToUtf8(absolute);
}

std::optional<std::string> PrintProgramText(const std::string& text, bool error) {
  const DWORD which = error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE;
  if (LeadsSomewhere(which) || UseParentConsole()) {
    return WriteAll(error ? File::StandardError() : File::StandardOutput(), text);
  }
  MessageBoxW(nullptr, Utf8ToWide(text).c_str(), L"数独",
              MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION));
  return std::nullopt;
}

}  // namespace shudu
