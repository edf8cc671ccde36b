// The one way the program ends on an error it cannot go on from, and the routines that run at
// normal shutdown. Plain C++: the solver uses it too, and a toolkit can add a visible report.
#pragma once

#include <string>

namespace shudu {

// Runs at normal shutdown, in the order of registration; a routine registered twice runs once.
void RegisterExitAction(void (*routine)());

// Runs the registered exit actions once and forgets them. Called after the event loop.
void RunExitActions();

// A visible report of a fatal error, for instance a message box. It runs after the message has
// gone to standard error, and may do nothing when there is no display.
void SetFatalReporter(void (*reporter)(const std::string& message));

// Reports the message (standard error always, then the reporter), discards the exit actions
// without running them and ends the process with status -1 (255).
[[noreturn]] void FatalError(const std::string& message);

// Makes exhausted memory a fatal error.
void InstallOutOfMemoryHandler();

}  // namespace shudu
