// The fatal path ends the process without running anything registered for a normal end; the
// exit actions are a plain list that the main thread fills at start-up and runs after the
// event loop.
#include "platform/fatal.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

namespace shudu {
namespace {

using ExitAction = void (*)();
using FatalReporter = void (*)(const std::string& message);

struct ExitActions {
  std::mutex mutex;
  std::vector<ExitAction> routines;
};

// Never destroyed: a fatal error on a worker thread may come while static destructors run.
ExitActions& TheExitActions() {
  static ExitActions* const actions = new ExitActions;
  return *actions;
}

std::atomic<FatalReporter> g_fatal_reporter{nullptr};
// Set by the first fatal error: a later one, for instance from inside the reporter when memory
// is exhausted, must not report again but end the process at once.
std::atomic<bool> g_fatal_reported{false};

// The message fits the string's inline buffer, so building it needs no memory.
void OnOutOfMemory() { FatalError("out of memory"); }

}  // namespace

void RegisterExitAction(void (*routine)()) {
  ExitActions& actions = TheExitActions();
  std::lock_guard lock(actions.mutex);
  if (std::find(actions.routines.begin(), actions.routines.end(), routine) ==
      actions.routines.end()) {
    actions.routines.push_back(routine);
  }
}

void RunExitActions() {
  ExitActions& actions = TheExitActions();
  std::vector<ExitAction> routines;
  {
    // The list is taken out before running, so that an action may itself fail fatally or
    // register again without finding the lock held.
    std::lock_guard lock(actions.mutex);
    routines.swap(actions.routines);
  }
  for (ExitAction routine : routines) routine();
}

void SetFatalReporter(void (*reporter)(const std::string& message)) {
  g_fatal_reporter.store(reporter);
}

void FatalError(const std::string& message) {
  // stdio only: no allocation on the way out, since memory may be what ran out.
  std::fputs("sudoku: fatal error: ", stderr);
  std::fputs(message.c_str(), stderr);
  std::fputc('\n', stderr);

  if (!g_fatal_reported.exchange(true)) {
    if (FatalReporter reporter = g_fatal_reporter.load()) reporter(message);
    // try_lock: the error may have struck inside RegisterExitAction on this very thread.
    ExitActions& actions = TheExitActions();
    if (actions.mutex.try_lock()) {
      actions.routines.clear();
      actions.mutex.unlock();
    }
  }
  std::fflush(nullptr);
  // _Exit runs neither the exit actions nor atexit handlers nor static destructors.
  std::_Exit(-1);
}

void InstallOutOfMemoryHandler() { std::set_new_handler(OnOutOfMemory); }

}  // namespace shudu
