// Prints the text of a message box on the screen, as UTF-8 and ended by LF, so that a test
// can read what a program told the user there: message_text.exe TITLE. Waits up to 30 s for a
// message box with that title; status 1 when none came.
#include <windows.h>

#include <shellapi.h>

#include <string>

namespace {

// The static control that holds a message box's text.
constexpr int kMessageTextId = 0xFFFF;

}  // namespace

int main() {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (count != 2) return 2;
  for (int tries = 0; tries < 300; ++tries) {
    // "#32770" is the class of every dialog box, message boxes among them.
    if (const HWND box = FindWindowW(L"#32770", arguments[1])) {
      wchar_t text[4096] = {};
      GetDlgItemTextW(box, kMessageTextId, text, 4096);
      const std::wstring wide = text;
      std::string bytes(static_cast<std::size_t>(wide.size() * 4 + 1), '\0');
      const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                           bytes.data(), static_cast<int>(bytes.size()), nullptr,
                                           nullptr);
      bytes.resize(static_cast<std::size_t>(size));
      bytes += "\n";
      DWORD written = 0;
      WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()),
                &written, nullptr);
      return 0;
    }
    Sleep(100);
  }
  return 1;
}
