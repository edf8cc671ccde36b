// Exit actions at a normal end, and the fatal path, which runs none of them. The fatal cases
// die in a child process.
#include "platform/fatal.h"
#include "tests/support/fatal_status.h"
#include "tests/support/sanitizers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <cstdio>
#include <string>

namespace shudu {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

std::string g_trace;
void ActionA() { g_trace += "a"; }
void ActionB() { g_trace += "b"; }
void ActionC() { g_trace += "c"; }

TEST(ExitActionsTest, RunInRegistrationOrderOnceEach) {
  g_trace.clear();
  RegisterExitAction(ActionB);
  RegisterExitAction(ActionA);
  RegisterExitAction(ActionB);
  RegisterExitAction(ActionC);
  RegisterExitAction(ActionA);
  RunExitActions();
  EXPECT_EQ(g_trace, "bac");
  RunExitActions();  // they are forgotten after running
  EXPECT_EQ(g_trace, "bac");
}

void MarkExitAction() { std::fputs("exit action ran\n", stderr); }
void ReportToStderr(const std::string& message) {
  std::fprintf(stderr, "reported: %s\n", message.c_str());
}
void ReportFailingAgain(const std::string&) { FatalError("inside the reporter"); }

class FatalDeathTest : public testing::Test {
 protected:
  // A fresh child per death test, so that no earlier fatal state or thread carries over.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(FatalDeathTest, ReportsThenEndsWith255WithoutRunningExitActions) {
  EXPECT_EXIT(
      {
        RegisterExitAction(MarkExitAction);
        SetFatalReporter(ReportToStderr);
        FatalError("index 10 out of range");
      },
      testing::ExitedWithCode(kFatalStatus),
      AllOf(HasSubstr("sudoku: fatal error: index 10 out of range\n"
                      "reported: index 10 out of range\n"),
            Not(HasSubstr("exit action ran"))));
}

TEST_F(FatalDeathTest, AFatalErrorInsideTheReporterEndsAtOnce) {
  EXPECT_EXIT(
      {
        RegisterExitAction(MarkExitAction);
        SetFatalReporter(ReportFailingAgain);
        FatalError("first");
      },
      testing::ExitedWithCode(kFatalStatus),
      AllOf(HasSubstr("sudoku: fatal error: first\nsudoku: fatal error: inside the reporter\n"),
            Not(HasSubstr("exit action ran"))));
}

TEST_F(FatalDeathTest, FlushesBufferedOutputBeforeEnding) {
  EXPECT_EXIT(
      {
        std::setvbuf(stderr, nullptr, _IOFBF, 4096);
        std::fputs("written before\n", stderr);
        FatalError("boom");
      },
      testing::ExitedWithCode(kFatalStatus),
      HasSubstr("written before\nsudoku: fatal error: boom\n"));
}

// An address-space limit is a POSIX facility; wine accepts a job object's memory limit but does
// not enforce it, so the Windows build has no counterpart.
#ifndef _WIN32
#ifndef SUDOKU_SANITIZED
void AllocateBeyondAnAddressSpaceLimit() {
  const rlimit limit{256L << 20, 256L << 20};
  setrlimit(RLIMIT_AS, &limit);
  // volatile, so that the allocation cannot be left out as unused.
  static char* volatile block;
  block = new char[std::size_t{1} << 30];
  block[0] = 1;
}
#endif

TEST_F(FatalDeathTest, ExhaustedMemoryIsFatal) {
#ifdef SUDOKU_SANITIZED
  GTEST_SKIP() << "a sanitizer's shadow memory does not fit under an address-space limit";
#else
  EXPECT_EXIT(
      {
        RegisterExitAction(MarkExitAction);
        InstallOutOfMemoryHandler();
        AllocateBeyondAnAddressSpaceLimit();
      },
      testing::ExitedWithCode(kFatalStatus),
      AllOf(HasSubstr("sudoku: fatal error: out of memory\n"),
            Not(HasSubstr("exit action ran"))));
#endif
}
#endif  // _WIN32

}  // namespace
}  // namespace shudu
