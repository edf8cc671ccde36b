/*
 * Turns Windows key input into the program's keys by three routes that share one modifier
 * snapshot. Shortcuts and keys with a meaning of their own are matched by virtual key code, while
 * typed characters are converted to a cell's bytes. The routes must not overlap, or one keystroke
 * would count twice, so each returns nothing for input it leaves to another.
 */
#include "platform/win32/win32_keys.h"

#include "platform/win32/win32_text.h"

namespace shudu {

Modifiers HeldModifiers() {
  Modifiers held;
  // GetKeyState sets the high bit of its signed result while a key is down, hence the test for a
  // negative value.
  held.shift = GetKeyState(VK_SHIFT) < 0;
  held.control = GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0;
  return held;
}

std::optional<KeyPress> KeyFromKeyDown(WPARAM virtual_key, Modifiers held) {
  KeyPress press;
  press.shift = held.shift;
  press.control = held.control;
  switch (virtual_key) {
    case VK_UP: press.key = Key::kUp; break;
    case VK_DOWN: press.key = Key::kDown; break;
    case VK_LEFT: press.key = Key::kLeft; break;
    case VK_RIGHT: press.key = Key::kRight; break;
    case VK_HOME: press.key = Key::kHome; break;
    case VK_END: press.key = Key::kEnd; break;
    case VK_PRIOR: press.key = Key::kPageUp; break;
    case VK_NEXT: press.key = Key::kPageDown; break;
    case VK_TAB: press.key = held.shift ? Key::kBacktab : Key::kTab; break;
    case VK_RETURN: press.key = Key::kEnter; break;
    case VK_ESCAPE: press.key = Key::kEscape; break;
    case VK_F2: press.key = Key::kF2; break;
    case VK_DELETE: press.key = Key::kDelete; break;
    case VK_BACK: press.key = Key::kBackspace; break;
    case VK_SPACE:
      press.key = Key::kSpace;
      // The text is supplied here because KeyFromChar drops the space character.
      press.text = " ";
      break;
    default:
      // Ctrl or Alt with any other key types nothing, but it is still a key.
      if (held.control && virtual_key != VK_CONTROL && virtual_key != VK_MENU &&
          virtual_key != VK_SHIFT) {
        return press;
      }
      return std::nullopt;
  }
  return press;
}

std::optional<Key> ShortcutFromKeyDown(WPARAM virtual_key, Modifiers held) {
  // held.control is also true for Alt, so both keys are read again; AltGr counts as Ctrl with Alt
  // and must stay free for typing.
  if (GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_MENU) < 0) return std::nullopt;
  switch (virtual_key) {
    case 'Z': return held.shift ? Key::kRedo : Key::kUndo;
    case 'Y': return Key::kRedo;
    case 'C': return Key::kCopy;
    case 'V': return Key::kPaste;
    case 'A': return Key::kSelectAll;
    case 'H': return Key::kNextStep;
    case 'R': return Key::kRate;
    default: return std::nullopt;
  }
}

// A printable character that comes with Ctrl held was made with AltGr (Ctrl and Alt): text.
std::optional<KeyPress> KeyFromChar(std::wstring_view characters, Modifiers held) {
  if (characters.empty() || characters[0] <= L' ' || characters[0] == 0x7F) return std::nullopt;
  KeyPress press;
  press.shift = held.shift;
  press.text = WideToCell(characters);
  return press;
}

}  // namespace shudu
