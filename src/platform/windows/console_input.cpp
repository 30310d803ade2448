#include "platform/windows/console_input.h"

#include "platform/windows/wide_text.h"

namespace {

struct LetterKey {
  WORD virtualKey;
  char letter;
};

// The letters the Windows console's get-character call gives after its lead code.
constexpr LetterKey kLetterKeys[] = {
    {.virtualKey = VK_UP, .letter = 'H'},     {.virtualKey = VK_DOWN, .letter = 'P'},
    {.virtualKey = VK_LEFT, .letter = 'K'},   {.virtualKey = VK_RIGHT, .letter = 'M'},
    {.virtualKey = VK_HOME, .letter = 'G'},   {.virtualKey = VK_END, .letter = 'O'},
    {.virtualKey = VK_PRIOR, .letter = 'I'},  {.virtualKey = VK_NEXT, .letter = 'Q'},
    {.virtualKey = VK_INSERT, .letter = 'R'}, {.virtualKey = VK_DELETE, .letter = 'S'},
};

}  // namespace

void ConsoleInput::feed(const INPUT_RECORD& record) {
  if (record.EventType == KEY_EVENT) feedKey(record.Event.KeyEvent);
  if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) resized_ = true;
}

void ConsoleInput::feedKey(const KEY_EVENT_RECORD& key) {
  wchar_t unit = key.uChar.UnicodeChar;
  // An input method delivers its characters as presses without a key of
  // their own; a character typed with Alt held (Alt and the number pad)
  // arrives when Alt is let go.
  bool altCharacter = !key.bKeyDown && key.wVirtualKeyCode == VK_MENU && unit != 0;
  if (!key.bKeyDown && !altCharacter) return;
  WORD repeat = key.wRepeatCount == 0 ? 1 : key.wRepeatCount;
  if (unit == 0) {
    for (const LetterKey& letterKey : kLetterKeys) {
      if (letterKey.virtualKey != key.wVirtualKeyCode) continue;
      for (WORD i = 0; i < repeat; ++i)
        keys_.push_back({.character = {}, .letter = letterKey.letter});
    }
    return;
  }
  if (unit >= 0xD800 && unit <= 0xDBFF) {
    highSurrogate_ = unit;
    return;
  }
  std::wstring wide;
  if (unit >= 0xDC00 && unit <= 0xDFFF) {
    if (highSurrogate_ == 0) return;  // half a character is none
    wide = {highSurrogate_, unit};
  } else {
    // Enter is a line feed, as on the other terminals.
    wide.assign(1, unit == L'\r' ? L'\n' : unit);
  }
  highSurrogate_ = 0;
  std::string character = narrow(wide);
  for (WORD i = 0; i < repeat; ++i) keys_.push_back({.character = character, .letter = 0});
}

std::optional<ConsoleKey> ConsoleInput::next() {
  if (keys_.empty()) return std::nullopt;
  ConsoleKey key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

bool ConsoleInput::takeResized() {
  bool resized = resized_;
  resized_ = false;
  return resized;
}

DWORD gameInputMode(DWORD original) {
  DWORD mode = original & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                                              ENABLE_VIRTUAL_TERMINAL_INPUT | ENABLE_MOUSE_INPUT);
  return mode | ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT;
}

DWORD gameOutputMode(DWORD original) {
  return original | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING;
}
