// The platform's start on Qt: Qt's fatal messages end the program as its own fatal errors do,
// the offscreen plugin's opacity complaint is kept quiet, and so is nothing else.
#include <gtest/gtest.h>

#include <QtGlobal>

#include "platform/fatal.h"

namespace shudu {
namespace {

TEST(QtPlatformDeathTest, QtsFatalMessageIsAFatalError) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(qFatal("could not connect to display"), testing::ExitedWithCode(255),
              "fatal error: could not connect to display");
}

TEST(QtPlatformDeathTest, AFatalErrorShowsNoBoxWithoutADisplay) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A modal box offscreen would wait for ever instead of ending the process.
  EXPECT_EXIT(FatalError("out of memory"), testing::ExitedWithCode(255),
              "fatal error: out of memory");
}

TEST(QtPlatform, FiltersOnlyTheOpacityWarning) {
  testing::internal::CaptureStderr();
  qWarning("This plugin does not support setting window opacity");
  qWarning("a warning that matters");
  const std::string written = testing::internal::GetCapturedStderr();
  EXPECT_EQ(written.find("opacity"), std::string::npos) << written;
  EXPECT_NE(written.find("a warning that matters"), std::string::npos) << written;
}

}  // namespace
}  // namespace shudu
