// The Win32 entry points of the platform: start-up (the fatal error's message box, OLE for the
// drops, the program's folder as the current one), LoadMainWindow and the message loop.
#include <windows.h>

#include <ole2.h>

#include <string>

#include "platform/fatal.h"
#include "platform/files.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/win32_window.h"
#include "platform/window.h"

namespace shudu {
namespace {

void ShowFatalMessage(const std::string& message) {
  MessageBoxW(nullptr, Utf8ToWide(message).c_str(), L"数独",
              MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND);
}

// The manifest asks for per-monitor awareness already; where it was not read (a copy of the
// program without its resources), the system is asked directly, on the systems that know it.
void BecomeDpiAware() {
  using SetContextFunction = BOOL(WINAPI*)(HANDLE);
  const auto set_context = reinterpret_cast<SetContextFunction>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
  // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
  if (set_context) set_context(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4)));
}

}  // namespace

void LoadMainWindow(WindowEvents& events) {
  auto* window = new Win32Window(events);
  if (!window->Create()) {
    const DWORD error = GetLastError();
    FatalError("the main window could not be created (error " + std::to_string(error) + ")");
  }
  events.Created(*window);
  window->Show();
}

// Ends with the WM_QUIT that the main window posts as it is destroyed.
void RunEventLoop() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) HandleQueuedMessage(message);
}

int RunOnPlatform(int&, char**, int (*entry)(void* context), void* context) {
  // First, so that running out of memory while the window starts is already a fatal error.
  InstallOutOfMemoryHandler();
  SetFatalReporter(ShowFatalMessage);
  BecomeDpiAware();
  if (FAILED(OleInitialize(nullptr))) FatalError("OLE could not be initialised");
  SetCurrentDirectoryW(Utf8ToWide(ProgramDirectory()).c_str());
  const int status = entry(context);
  RunExitActions();
  OleUninitialize();
  SetFatalReporter(nullptr);
  return status;
}

}  // namespace shudu
