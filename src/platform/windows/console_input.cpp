#include "platform/windows/console_input.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/windows/wide_text.h"

namespace {

struct SequenceKey {
  WORD virtualKey;
  std::string_view sequence;
};

// What a terminal sends for the keys that type no character.
constexpr SequenceKey kSequenceKeys[] = {
    {.virtualKey = VK_UP, .sequence = "\x1b[A"},
    {.virtualKey = VK_DOWN, .sequence = "\x1b[B"},
    {.virtualKey = VK_LEFT, .sequence = "\x1b[D"},
    {.virtualKey = VK_RIGHT, .sequence = "\x1b[C"},
    {.virtualKey = VK_HOME, .sequence = "\x1b[H"},
    {.virtualKey = VK_END, .sequence = "\x1b[F"},
    {.virtualKey = VK_PRIOR, .sequence = "\x1b[5~"},
    {.virtualKey = VK_NEXT, .sequence = "\x1b[6~"},
    {.virtualKey = VK_INSERT, .sequence = "\x1b[2~"},
    {.virtualKey = VK_DELETE, .sequence = "\x1b[3~"},
};

}  // namespace

void ConsoleInput::feed(const INPUT_RECORD& record, std::string& bytes) {
  if (record.EventType != KEY_EVENT) return;
  const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
  wchar_t unit = key.uChar.UnicodeChar;
  // An input method delivers its characters as presses without a key of
  // their own; a character typed with Alt held (Alt and the number pad)
  // arrives when Alt is let go.
  bool altCharacter = !key.bKeyDown && key.wVirtualKeyCode == VK_MENU && unit != 0;
  if (!key.bKeyDown && !altCharacter) return;
  std::string typed;
  if (unit == 0) {
    for (const SequenceKey& sequenceKey : kSequenceKeys) {
      if (sequenceKey.virtualKey == key.wVirtualKeyCode) typed = sequenceKey.sequence;
    }
  } else if (unit >= 0xD800 && unit <= 0xDBFF) {
    highSurrogate_ = unit;
    return;
  } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
    if (highSurrogate_ == 0) return;  // half a character is none
    typed = narrow(std::wstring{std::exchange(highSurrogate_, 0), unit});
  } else {
    // Enter is a line feed, as on the other terminals.
    typed = narrow(std::wstring(1, unit == L'\r' ? L'\n' : unit));
    highSurrogate_ = 0;
  }
  for (WORD i = 0; i < std::max<WORD>(key.wRepeatCount, 1); ++i) bytes += typed;
}

DWORD gameInputMode(DWORD original) {
  DWORD mode = original & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                                              ENABLE_VIRTUAL_TERMINAL_INPUT | ENABLE_MOUSE_INPUT);
  return mode | ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT;
}

DWORD gameOutputMode(DWORD original) {
  return original | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING;
}
