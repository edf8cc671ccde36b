/*
 * Turns a Qt key event into a KeyPress: a fixed table names the keys it knows, and everything else
 * becomes kOther and is told apart by its text, so typing 5 gives kOther with the text "5".
 */
#include "platform/qt/key_translation.h"

namespace shudu {
namespace {

Key ToKey(int key) {
  switch (key) {
    case Qt::Key_Up:
      return Key::kUp;
    case Qt::Key_Down:
      return Key::kDown;
    case Qt::Key_Left:
      return Key::kLeft;
    case Qt::Key_Right:
      return Key::kRight;
    case Qt::Key_Home:
      return Key::kHome;
    case Qt::Key_End:
      return Key::kEnd;
    case Qt::Key_PageUp:
      return Key::kPageUp;
    case Qt::Key_PageDown:
      return Key::kPageDown;
    case Qt::Key_Tab:
      return Key::kTab;
    case Qt::Key_Backtab:
      // Qt reports Shift+Tab as a key of its own, not as Key_Tab.
      return Key::kBacktab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return Key::kEnter;
    case Qt::Key_Escape:
      return Key::kEscape;
    case Qt::Key_F2:
      return Key::kF2;
    case Qt::Key_Delete:
      return Key::kDelete;
    case Qt::Key_Backspace:
      return Key::kBackspace;
    case Qt::Key_Space:
      return Key::kSpace;
    default:
      return Key::kOther;
  }
}

}  // namespace

KeyPress ToKeyPress(const QKeyEvent& event) {
  KeyPress press;
  press.key = ToKey(event.key());
  // The keypad's modifier leaves its digits digits.
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  press.shift = modifiers & Qt::ShiftModifier;
  // Ctrl, Alt and Meta fold into one flag, so Alt+Up and Ctrl+Up give the same KeyPress.
  press.control = modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  press.text = event.text().toStdString();
  return press;
}

}  // namespace shudu
