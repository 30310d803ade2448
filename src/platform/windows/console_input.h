#pragma once

#include <windows.h>

#include <deque>
#include <optional>
#include <string>

// One key press as the console reports it: a typed character (UTF-8, whole,
// also when an input method typed it) or a cursor or editing key (its letter
// after kKeyLead).
struct ConsoleKey {
  std::string character;
  char letter = 0;  // set for a cursor or editing key; character is then empty
};

// The console's input events as the game's key presses. Key releases,
// mouse, focus and menu events carry no key; a window resize is noted.
class ConsoleInput {
 public:
  void feed(const INPUT_RECORD& record);
  std::optional<ConsoleKey> next();
  // Whether the window changed size since the last look.
  bool takeResized();

 private:
  void feedKey(const KEY_EVENT_RECORD& key);

  std::deque<ConsoleKey> keys_;
  wchar_t highSurrogate_ = 0;  // the first half of a character beyond U+FFFF
  bool resized_ = false;
};

// The console modes the game runs in, from those it found. Input: keys one
// by one, no echo, Ctrl-C as a control event, resizes reported. Output: VT
// sequences understood.
DWORD gameInputMode(DWORD original);
DWORD gameOutputMode(DWORD original);
