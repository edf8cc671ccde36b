// Runs a program on a console of this helper's own and prints what the console then shows, so
// that a test can read back what reached a real console rather than a pipe:
//   console_capture.exe [--attach] PROGRAM [ARGUMENT...]
// The program's standard output and error are a fresh screen buffer, which it writes to with
// the console's calls; with --attach it gets no standard handles at all, as a window program
// started from a console does, and must find the console by attaching to this helper's. Prints
// the buffer's lines up to the cursor as UTF-8, trailing blanks cut, each ended by LF, then
// ends with the program's exit status; 100 when the console or the program could not be had.
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

namespace {

constexpr int kHelperFailed = 100;
constexpr SHORT kColumns = 300;  // wide enough that no line of the programs wraps
constexpr SHORT kRows = 2000;

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(),
                      size, nullptr, nullptr);
  return bytes;
}

void Write(HANDLE out, const std::string& bytes) {
  DWORD written = 0;
  WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

// One argument quoted as CommandLineToArgvW reads it back.
std::wstring Quoted(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted.push_back(c);
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

// The buffer's lines from the top to the cursor's line, trailing blanks cut.
std::string ConsoleText(HANDLE buffer) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(buffer, &info)) return {};
  std::string text;
  std::vector<wchar_t> row(static_cast<std::size_t>(info.dwSize.X));
  const SHORT last = info.dwCursorPosition.X == 0 ? info.dwCursorPosition.Y - 1
                                                  : info.dwCursorPosition.Y;
  for (SHORT y = 0; y <= last; ++y) {
    DWORD read = 0;
    if (!ReadConsoleOutputCharacterW(buffer, row.data(), static_cast<DWORD>(row.size()),
                                     COORD{0, y}, &read)) {
      return text + "(console_capture: row " + std::to_string(y) + " could not be read)\n";
    }
    std::wstring line(row.data(), read);
    line.erase(line.find_last_not_of(L' ') + 1);
    text += Utf8(line) + "\n";
  }
  return text;
}

}  // namespace

int main() {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  int first = 1;
  const bool attach = count > 1 && std::wstring(arguments[1]) == L"--attach";
  if (attach) ++first;
  if (first >= count) {
    Write(out, "usage: console_capture.exe [--attach] PROGRAM [ARGUMENT...]\n");
    return kHelperFailed;
  }
  std::wstring command_line;
  for (int i = first; i < count; ++i) command_line += (i > first ? L" " : L"") + Quoted(arguments[i]);

  // A console of this helper's own, whatever it was started with; its standard output stays
  // where the test reads it.
  FreeConsole();
  if (!AllocConsole()) {
    Write(out, "console_capture: no console (error " + std::to_string(GetLastError()) + ")\n");
    return kHelperFailed;
  }
  SetStdHandle(STD_OUTPUT_HANDLE, out);
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  const HANDLE buffer =
      CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                &inherited, CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (buffer == INVALID_HANDLE_VALUE || !SetConsoleScreenBufferSize(buffer, COORD{kColumns, kRows}) ||
      !SetConsoleActiveScreenBuffer(buffer)) {
    Write(out, "console_capture: no screen buffer (error " + std::to_string(GetLastError()) + ")\n");
    return kHelperFailed;
  }

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = attach ? nullptr : GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = attach ? nullptr : buffer;
  startup.hStdError = attach ? nullptr : buffer;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &process)) {
    Write(out, "console_capture: the program did not start (error " +
                   std::to_string(GetLastError()) + ")\n");
    return kHelperFailed;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = kHelperFailed;
  GetExitCodeProcess(process.hProcess, &status);
  Write(out, ConsoleText(buffer));
  return static_cast<int>(status);
}
