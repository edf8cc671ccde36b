// Geometry in screen pixels; the window has no frame, so its outer and inner sizes agree.
#include "platform/qt/qt_main_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

#include "platform/qt/caption_font.h"
#include "platform/qt/key_translation.h"
#include "platform/qt/notice_label.h"
#include "platform/qt/qt_grid_view.h"
#include "platform/qt/qt_looks.h"
#include "platform/window_looks.h"

namespace shudu {
namespace {

QPushButton* MakeButton(QWidget* window, const char* name, const char* caption, QRect at) {
  auto* button = new QPushButton(QString::fromUtf8(caption), window);
  button->setObjectName(QString::fromUtf8(name));
  button->setFont(CaptionFont(kCaptionPixels));
  button->setGeometry(at);
  button->setFocusPolicy(Qt::StrongFocus);
  return button;
}

const QScreen* PrimaryScreen() { return QGuiApplication::primaryScreen(); }

QRect PrimaryScreenGeometry() {
  const QScreen* screen = PrimaryScreen();
  return screen ? screen->geometry() : QRect();
}

// A local file's path as the bytes the system names it by. QUrl::toLocalFile would decode it
// as UTF-8 and lose every byte that is not.
bool LocalFilePath(const QMimeData& data, std::string& path) {
  if (!data.hasUrls() || data.urls().isEmpty()) return false;
  const QUrl url = data.urls().front();
  if (!url.isLocalFile()) return false;
  path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
  return true;
}

}  // namespace

QtMainWindow::QtMainWindow(WindowEvents& events)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint),
      events_(events) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString());
  setFixedSize(kWindowWidth, kWindowHeight);

  // Made in the order of the focus chain that Tab follows round: 按钮2 "读取", 按钮1 "计算", then
  // the board.
  read_button_ = MakeButton(this, "按钮2", "读取", ToQRect(kReadPlace));
  calculate_button_ = MakeButton(this, "按钮1", "计算", ToQRect(kCalculatePlace));
  grid_ = new QtGridView(*this, events_, this);
  grid_->setObjectName(QStringLiteral("高级表格1"));
  grid_->setGeometry(ToQRect(kGridPlace));
  // Both buttons are out of sight: the keyboard belongs to the board from the start.
  grid_->setFocus();
  notice_ = new NoticeLabel(this);

  connect(calculate_button_, &QPushButton::clicked, this, [this] { events_.CalculateClicked(*this); });
  connect(read_button_, &QPushButton::clicked, this, [this] { events_.ReadClicked(*this); });
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, [this] { events_.TimerFired(*this); });
  AddBoardKeys();
  // A file or a text dropped anywhere on the window.
  setAcceptDrops(true);

  // Worker threads ask for opacities; each request is posted to this window's own thread.
  // The registry holds its lock while this runs and the window unregisters under that lock
  // before it dies, so the window is alive whenever a request is posted to it.
  opacity_id_ = RegisterOpacityTarget([this](int alpha) {
    QMetaObject::invokeMethod(
        this, [this, alpha] { setWindowOpacity(alpha / 255.0); }, Qt::QueuedConnection);
  });
  opacity_registered_ = true;
  connect(qApp, &QCoreApplication::aboutToQuit, this, &QtMainWindow::StopOpacityRequests);
}

QtMainWindow::~QtMainWindow() { StopOpacityRequests(); }

GridModel& QtMainWindow::Grid() { return grid_->Grid(); }

int QtMainWindow::ScreenWidth() const { return PrimaryScreenGeometry().width(); }

int QtMainWindow::ScreenHeight() const { return PrimaryScreenGeometry().height(); }

ScreenArea QtMainWindow::AvailableArea() const {
  const QScreen* screen = PrimaryScreen();
  if (!screen) return {};
  const QRect whole = screen->geometry();
  const QRect available = screen->availableGeometry();
  return {available.left() - whole.left(), available.top() - whole.top(), available.width(),
          available.height()};
}

int QtMainWindow::WindowWidth() const { return frameGeometry().width(); }

int QtMainWindow::WindowHeight() const { return frameGeometry().height(); }

// move() places the outer frame of a top-level widget, in the coordinates of the whole
// desktop; the handlers count from the primary screen's corner, which need not be (0, 0).
void QtMainWindow::SetWindowLeft(int x) { move(PrimaryScreenGeometry().left() + x, pos().y()); }

void QtMainWindow::SetWindowTop(int y) { move(pos().x(), PrimaryScreenGeometry().top() + y); }

CellPosition QtMainWindow::CurrentCell() const { return grid_->CurrentCell(); }

CellRange QtMainWindow::Selection() const { return grid_->Selection(); }

void QtMainWindow::ShowCursor(CellPosition current, CellRange selection) {
  grid_->ShowCursor(current, selection);
}

bool QtMainWindow::IsEditing() const { return grid_->IsEditing(); }

void QtMainWindow::OpenEditor(const std::string& text, bool select_all) {
  grid_->OpenEditor(text, select_all);
}

std::string QtMainWindow::CloseEditor() { return grid_->CloseEditor(); }

void QtMainWindow::MoveFocus(bool forward) { focusNextPrevChild(forward); }

// An image, or nothing, gives no text.
std::string QtMainWindow::ClipboardText() const {
  return QGuiApplication::clipboard()->text().toStdString();
}

void QtMainWindow::SetClipboardText(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void QtMainWindow::ShowNotice(const std::string& text) {
  notice_->Show(QString::fromStdString(text));
}

void QtMainWindow::HideNotice() { notice_->hide(); }

void QtMainWindow::StartTimer(int milliseconds) { timer_.start(milliseconds); }

void QtMainWindow::Close() { close(); }

// Keys the buttons leave unused come here: Esc is the program's; Enter is taken here and does
// nothing, so that it neither presses a button (Space does) nor moves the focus. Digits and the
// rest change nothing off the board.
void QtMainWindow::keyPressEvent(QKeyEvent* event) {
  const KeyPress press = ToKeyPress(*event);
  if (press.key == Key::kEscape && events_.KeyPressed(*this, press)) return;
  if (press.key == Key::kEnter) {
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void QtMainWindow::closeEvent(QCloseEvent* event) {
  StopOpacityRequests();
  QWidget::closeEvent(event);
}

void QtMainWindow::StopOpacityRequests() {
  if (!opacity_registered_) return;
  opacity_registered_ = false;
  UnregisterOpacityTarget(opacity_id_);
}

void QtMainWindow::AddBoardKeys() {
  const auto add = [this](const QList<QKeySequence>& keys, Key key) {
    auto* action = new QAction(this);
    action->setShortcuts(keys);
    connect(action, &QAction::triggered, this, [this, key] {
      if (IsEditing()) return;
      KeyPress press;
      press.key = key;
      events_.KeyPressed(*this, press);
    });
    addAction(action);
  };
  add({QKeySequence::Undo}, Key::kUndo);
  add({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
      Key::kRedo);
  add({QKeySequence::Copy}, Key::kCopy);
  add({QKeySequence::Paste}, Key::kPaste);
  add({QKeySequence::SelectAll}, Key::kSelectAll);
  add({QKeySequence(Qt::CTRL | Qt::Key_H)}, Key::kNextStep);
  add({QKeySequence(Qt::CTRL | Qt::Key_R)}, Key::kRate);
}

// The window only reads what is dropped: every drop is a copy, so that the program it comes
// from never deletes it, whatever the window then makes of it. A source that offers no copy
// (only a move) is refused.
void QtMainWindow::dragEnterEvent(QDragEnterEvent* event) {
  const QMimeData* mime = event->mimeData();
  std::string path;
  if (!(event->possibleActions() & Qt::CopyAction)) return;
  if (!LocalFilePath(*mime, path) && !mime->hasText()) return;
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void QtMainWindow::dragMoveEvent(QDragMoveEvent* event) {
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

// A local file, or else a text: a file manager offers both, the file's path as its text.
void QtMainWindow::dropEvent(QDropEvent* event) {
  const QMimeData* mime = event->mimeData();
  std::string path;
  const bool file = LocalFilePath(*mime, path);
  if (!(event->possibleActions() & Qt::CopyAction) || (!file && !mime->hasText())) return;
  event->setDropAction(Qt::CopyAction);
  event->accept();
  if (file) {
    events_.FileDropped(*this, path);
  } else {
    events_.TextDropped(*this, mime->text().toStdString());
  }
}

}  // namespace shudu
