#pragma once

#include <windows.h>

#include <string>

// The console's input events as the bytes a terminal sends for the same
// keys, for the game's one key decoder: a typed character in UTF-8, whole
// (also when an input method typed it), Enter as a line feed, a cursor or
// editing key as its VT sequence. Key releases, mouse, focus, menu and
// resize events type nothing.
class ConsoleInput {
 public:
  // Appends what the event typed to `bytes`.
  void feed(const INPUT_RECORD& record, std::string& bytes);

 private:
  wchar_t highSurrogate_ = 0;  // the first half of a character beyond U+FFFF
};

// The console modes the game runs in, from those it found. Input: keys one
// by one, no echo, Ctrl-C as a control event, resizes reported. Output: VT
// sequences understood.
DWORD gameInputMode(DWORD original);
DWORD gameOutputMode(DWORD original);
