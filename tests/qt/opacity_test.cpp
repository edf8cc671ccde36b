// Opacity requests from worker threads: they reach a living window on its own thread, and
// once the window closes they reach nothing, however the timing falls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <atomic>
#include <memory>
#include <thread>

#include "platform/opacity.h"
#include "platform/threads.h"
#include "tests/qt/shown_window.h"

namespace shudu {
namespace {

TEST(WindowOpacity, RequestsFromAWorkerThreadReachTheWindow) {
  ShownWindow window;
  const WindowId id = window->WindowHandle();
  ASSERT_NE(id, 0u);
  for (int alpha : {51, 2, 300}) {
    std::thread([id, alpha] { SetWindowOpacity(id, alpha); }).join();
    const double expected = alpha > 255 ? 1.0 : alpha / 255.0;
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->windowOpacity() == expected; }))
        << "alpha " << alpha << " shows " << window->windowOpacity();
  }
}

TEST(WindowOpacity, AClosedWindowTakesNoMoreRequests) {
  ShownWindow window;
  const WindowId id = window->WindowHandle();
  window->close();
  std::thread([id] { SetWindowOpacity(id, 51); }).join();
  // Only the posted calls, not the deletion that closing asked for.
  QCoreApplication::sendPostedEvents(window.get(), QEvent::MetaCall);
  ASSERT_TRUE(window.get());
  EXPECT_EQ(window->windowOpacity(), 1.0);
}

TEST(WindowOpacity, RequestsRacingTheWindowsEndDoNothing) {
  auto window = std::make_unique<ShownWindow>();
  const WindowId id = (*window)->WindowHandle();
  std::atomic<bool> stop{false};
  std::atomic<int> sent{0};
  std::thread worker([&] {
    for (int alpha = 0; !stop.load(); alpha = (alpha + 7) % 256) {
      SetWindowOpacity(id, alpha);
      sent.fetch_add(1);
      SleepMilliseconds(1);
    }
  });
  EXPECT_TRUE(QTest::qWaitFor([&] { return sent.load() > 20; }));
  QTest::keyClick(&window->View(), Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window->get(), nullptr);
  // The worker goes on asking for a window that is gone.
  const int at_close = sent.load();
  EXPECT_TRUE(QTest::qWaitFor([&] { return sent.load() > at_close + 20; }));
  stop.store(true);
  worker.join();
  QApplication::processEvents();
}

}  // namespace
}  // namespace shudu
