// Qt's entry points of the platform: start-up, the message handler that makes Qt's fatal
// messages the program's fatal errors, LoadMainWindow and RunEventLoop.
#include "platform/qt/qt_platform.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QThread>
#include <atomic>
#include <string>

#include "platform/fatal.h"
#include "platform/files.h"
#include "platform/qt/qt_main_window.h"
#include "platform/window.h"
#include "version.h"

namespace shudu {
namespace {

// Set while a fully constructed application exists; a message box needs one.
std::atomic<QApplication*> g_application{nullptr};
QtMessageHandler g_previous_handler = nullptr;

// The offscreen plugin says this on every opacity step of the fade-in.
constexpr const char* kOpacityUnsupported = "This plugin does not support setting window opacity";

// Qt says this when a thread of its own cannot start (the program's workers are no QThread),
// for instance when memory runs short. The D-Bus thread is one: the accessibility bridge, set
// up as the first widget gets its text, then waits for it forever.
constexpr const char* kThreadNotStarted = "QThread::start: Thread creation error";

// Qt's X11 layer says this when it cannot build the keyboard's map, as when memory runs short:
// the window would then take no key, not even the Esc that closes it.
constexpr const char* kNoKeymap = "failed to compile a keymap";

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    // For instance no display to connect to: the window cannot be created.
    FatalError(text.toStdString());
  }
  if (text.startsWith(QLatin1String(kThreadNotStarted))) {
    // No message box: showing one would wait for the same thread.
    SetFatalReporter(nullptr);
    FatalError("a thread of the toolkit could not start: " + text.toStdString());
  }
  if (text.contains(QLatin1String(kNoKeymap))) {
    FatalError("the toolkit could not build the keyboard's map: " + text.toStdString());
  }
  if (type == QtWarningMsg && text.contains(QLatin1String(kOpacityUnsupported))) return;
  if (g_previous_handler) g_previous_handler(type, context, text);
}

void ShowFatalMessage(const std::string& message) {
  QApplication* application = g_application.load();
  if (!application || QThread::currentThread() != application->thread()) return;
  // Nobody could answer a modal box without a display.
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
  QMessageBox::critical(nullptr, QStringLiteral("数独"), QString::fromStdString(message));
}

}  // namespace

QtPlatform::QtPlatform(int& argc, char** argv) {
  // First, so that running out of memory while Qt starts is already a fatal error.
  InstallOutOfMemoryHandler();
  g_previous_handler = qInstallMessageHandler(OnQtMessage);
  QCoreApplication::setApplicationName(QStringLiteral("sudoku"));
  QCoreApplication::setApplicationVersion(QString::fromUtf8(kSudokuVersion));
  // Wayland matches the window to its menu entry and icon by this name.
  QGuiApplication::setDesktopFileName(QString::fromUtf8(kSudokuAppId));
  // On X11, Qt paints through shared-memory images by default. When address space runs short
  // (a tight ulimit, a busy X server), its shared-memory path can leave the connection broken
  // (status 1) or wait for ever for a reply while the window is destroyed, so Esc never ends
  // the program. Plain X requests paint a window of this size as fast.
  qputenv("QT_XCB_NO_MITSHM", "1");
  application_ = std::make_unique<QApplication>(argc, argv);
  g_application.store(application_.get());
  SetFatalReporter(ShowFatalMessage);
  QDir::setCurrent(QString::fromStdString(ProgramDirectory()));
}

QtPlatform::~QtPlatform() {
  SetFatalReporter(nullptr);
  g_application.store(nullptr);
  application_.reset();
  qInstallMessageHandler(g_previous_handler);
}

void LoadMainWindow(WindowEvents& events) {
  if (!QApplication::instance()) FatalError("the main window needs the Qt platform");
  auto* window = new QtMainWindow(events);
  events.Created(*window);
  window->show();
  if (!window->windowHandle()) FatalError("the main window could not be created");
  // The keys belong to the board from the start, also where no window manager hands the new
  // window the focus.
  window->activateWindow();
}

void RunEventLoop() { QApplication::exec(); }

int RunOnPlatform(int& argc, char** argv, int (*entry)(void* context), void* context) {
  QtPlatform platform(argc, argv);
  const int status = entry(context);
  RunExitActions();
  return status;
}

}  // namespace shudu
