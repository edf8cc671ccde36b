// Geometry in screen pixels; the window has no frame, so its outer and inner sizes agree.
#include "platform/qt/qt_main_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>

#include "platform/qt/board_history.h"
#include "platform/qt/caption_font.h"
#include "platform/qt/notice_label.h"
#include "platform/qt/qt_grid_view.h"

namespace {

constexpr int kCaptionPixels = 12;

QPushButton* MakeButton(QWidget* window, const char* name, const char* caption, QRect at) {
  auto* button = new QPushButton(QString::fromUtf8(caption), window);
  button->setObjectName(QString::fromUtf8(name));
  button->setFont(CaptionFont(kCaptionPixels));
  button->setGeometry(at);
  button->setFocusPolicy(Qt::StrongFocus);
  return button;
}

QRect PrimaryScreenGeometry() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect();
}

}  // namespace

QtMainWindow::QtMainWindow(const WindowEvents& events)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint),
      events_(events) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString());
  setFixedSize(kWidth, kHeight);

  // The design's order, which is also the order of the focus chain.
  button2_ = MakeButton(this, "按钮2", "读取", QRect(1016, 167, 64, 24));
  button1_ = MakeButton(this, "按钮1", "计算", QRect(1019, 119, 64, 24));
  grid_ = new QtGridView(this);
  grid_->setObjectName(QStringLiteral("高级表格1"));
  grid_->setGeometry(-56, -58, 640, 648);
  // Both buttons are out of sight: the keyboard belongs to the board from the start.
  grid_->setFocus();
  notice_ = new NoticeLabel(this);

  // Each command that changes the board's texts is one step of the undo history.
  connect(button1_, &QPushButton::clicked, this, [this] {
    HideNotice();
    RunCommand(events_.button1_clicked);
  });
  connect(button2_, &QPushButton::clicked, this, [this] {
    HideNotice();
    RunCommand(events_.button2_clicked);
  });
  connect(grid_, &QtGridView::RightButtonReleased, this, [this](int button, int x, int y) {
    HideNotice();
    if (!events_.grid_right_button_up) return;
    grid_->History().Record([&] { events_.grid_right_button_up(*this, button, x, y); });
  });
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

int QtMainWindow::WindowWidth() const { return frameGeometry().width(); }

int QtMainWindow::WindowHeight() const { return frameGeometry().height(); }

// move() places the outer frame of a top-level widget, in the coordinates of the whole
// desktop; the handlers count from the primary screen's corner, which need not be (0, 0).
void QtMainWindow::SetWindowLeft(int x) { move(PrimaryScreenGeometry().left() + x, pos().y()); }

void QtMainWindow::SetWindowTop(int y) { move(pos().x(), PrimaryScreenGeometry().top() + y); }

void QtMainWindow::ShowNotice(const std::string& text) {
  notice_->Show(QString::fromStdString(text));
}

void QtMainWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      close();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter keeps the focus where it is.
      event->accept();
      return;
    default:
      // Digits and every other key are the grid's: a key that started an edit lands here
      // too, and must change nothing.
      QWidget::keyPressEvent(event);
  }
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

void QtMainWindow::HideNotice() { notice_->hide(); }

void QtMainWindow::RunCommand(void (*handler)(Window&)) {
  if (handler) grid_->History().Record([&] { handler(*this); });
}

// Window-wide keys, so that they work whether the board or a button has the focus. An open
// editor keeps its own undo, copy and paste: these keys then change nothing on the board.
void QtMainWindow::AddBoardKeys() {
  QUndoStack& stack = grid_->History().Stack();
  const auto add = [this](const QList<QKeySequence>& keys, auto command) {
    auto* action = new QAction(this);
    action->setShortcuts(keys);
    connect(action, &QAction::triggered, this, [this, command] {
      if (!grid_->IsEditing()) command();
    });
    addAction(action);
  };
  add({QKeySequence::Undo}, [&stack] { stack.undo(); });
  add({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
      [&stack] { stack.redo(); });
  add({QKeySequence::Copy}, [this] { CopyBoard(); });
  add({QKeySequence::Paste}, [this] { TakeText(QGuiApplication::clipboard()->text()); });
}

void QtMainWindow::TakeText(const QString& text) {
  if (!events_.text_pasted) return;
  HideNotice();
  const QModelIndex at = grid_->currentIndex();
  grid_->History().Record(
      [&] { events_.text_pasted(*this, text.toStdString(), at.row(), at.column()); });
}

void QtMainWindow::CopyBoard() {
  if (!events_.copied_text) return;
  const QModelIndexList selected = grid_->SelectedBoardCells();
  const QModelIndex cell = selected.size() == 1 ? selected.front() : grid_->currentIndex();
  const std::string text = events_.copied_text(*this, static_cast<int>(selected.size()),
                                               cell.row(), cell.column());
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

// A local file, or else a text: a file manager offers both, the file's path as its text.
void QtMainWindow::dragEnterEvent(QDragEnterEvent* event) {
  const QMimeData* data = event->mimeData();
  const bool file = data->hasUrls() && data->urls().front().isLocalFile();
  if (file || data->hasText()) event->acceptProposedAction();
}

void QtMainWindow::dropEvent(QDropEvent* event) {
  const QMimeData* data = event->mimeData();
  if (data->hasUrls() && data->urls().front().isLocalFile()) {
    if (!events_.file_dropped) return;
    HideNotice();
    const std::string path = QFile::encodeName(data->urls().front().toLocalFile()).toStdString();
    grid_->History().Record([&] { events_.file_dropped(*this, path); });
  } else if (data->hasText()) {
    TakeText(data->text());
  } else {
    return;
  }
  event->acceptProposedAction();
}
