// Windows key messages as the program's keys. A key that is no text comes on WM_KEYDOWN; what a
// key types comes on WM_CHAR, where the control characters that Ctrl with a letter (and Enter,
// Tab, Esc, Backspace) make are no text: Ctrl+H must never be a second Backspace.
#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

#include "platform/window.h"

namespace shudu {

// The modifiers held as the message was sent, from the thread's keyboard state.
struct Modifiers {
  bool shift = false;
  bool control = false;  // Ctrl or Alt
};
Modifiers HeldModifiers();

// The key of a WM_KEYDOWN that the program knows by itself (arrows, Enter, F2, Space…), or
// nothing for a key that only types (its WM_CHAR follows).
std::optional<KeyPress> KeyFromKeyDown(WPARAM virtual_key, Modifiers held);

// The window-wide shortcut of a WM_KEYDOWN with Ctrl: undo, redo, copy, paste, select all, the
// walk's next step and the rating.
std::optional<Key> ShortcutFromKeyDown(WPARAM virtual_key, Modifiers held);

// The typed text of a WM_CHAR (one character, two units for a surrogate pair), as a cell's
// bytes; nothing for a control character and for Space (its WM_KEYDOWN said it).
std::optional<KeyPress> KeyFromChar(std::wstring_view characters, Modifiers held);

}  // namespace shudu
