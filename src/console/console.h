#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/colour.h"
#include "console/terminal.h"

// Thrown when the input has ended (or the run must end on a signal); it
// unwinds to the top of the run, which decides what to keep.
struct InputClosed {};

// What the game code talks to. Keys are read straight from the terminal;
// typed words and numbers come from the current typed line, and what an
// extraction leaves of that line stays here for the next word or number.
class Console {
 public:
  explicit Console(Terminal& terminal) : terminal_(terminal) {}

  // Writes what a drawing of console/ returned: the game's one way to the
  // screen (console.show(drawX(state))); game/ holds no screen text.
  void show(std::string_view screen);
  // Off for a player who asked for no colours (NO_COLOR): every colour
  // sequence is left out of what is printed, every other byte stays.
  void setColours(bool on) { colours_ = on; }
  void clearScreen() { terminal_.clear(); }

  int readKey();
  // A word of the typed input: blanks and line ends before it are skipped.
  std::string readWord();
  // A whole number of the typed input, as a formatted extraction reads it.
  // Empty when what stands there is no number; the rest of that line is then
  // dropped, so the next read starts on a fresh line.
  std::optional<int> readNumber();
  // "请输入你选择的序号：" until a number is typed.
  int readChoice();

  void returnPause();
  void continuePause();

 private:
  // Makes sure something other than blanks waits in the typed input.
  void skipBlanks();

  Terminal& terminal_;
  // The last typed line, its line end included; what is left of it for the
  // next word or number starts at next_ (nothing is erased from its front,
  // so a long line costs its length once).
  std::string pending_;
  size_t next_ = 0;
  bool colours_ = true;
};

// '1' gives 1, '2' gives 2, '3' gives 3.
constexpr int keyNumber(int key) { return key - '0'; }
