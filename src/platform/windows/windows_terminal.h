#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "console/terminal.h"
#include "platform/key_decoder.h"
#include "platform/line_editor.h"
#include "platform/terminal_encoding.h"
#include "platform/windows/console_control.h"
#include "platform/windows/console_input.h"

// Writes to standard output as a terminal would, without taking over the
// console: for what is said before the game starts (or instead of it).
void writeToStandardOutput(std::string_view utf8);

// The player's console window, or the pipes and files standing in for it.
//
// On a console the game runs in the alternate screen with VT output, written
// as UTF-16 so that no code page has to be changed; keys come one by one from
// the console's input events, and typed lines are edited by the game itself.
// The modes found at start are put back on every way out. Output that is not
// a console gets the game's bytes in the ANSI code page's codeset (GBK under
// 936, UTF-8 otherwise); input that is not a console is read as a stream of
// keys and lines, in order, as on the other terminals.
//
// Output is kept until the next read (or flush) and then written at once;
// the screen since the last clear is kept, to be drawn again after a resize.
// Reads return empty at the end of the input and, once a control event came
// (Ctrl-C, closing the window ...), at once from then on.
class WindowsTerminal : public Terminal {
 public:
  WindowsTerminal();
  ~WindowsTerminal() override;
  WindowsTerminal(const WindowsTerminal&) = delete;
  WindowsTerminal& operator=(const WindowsTerminal&) = delete;

  void write(std::string_view text) override;
  void clear() override;
  void flush() override;
  std::optional<int> readKey() override;
  std::optional<std::string> readLine() override;

  // Gives the console back as it was found: the player's screen and the
  // input's mode (the output's mode once this terminal goes, after the last
  // words). Reads return empty from then on; writes still go out.
  void restore();
  // Whether a control event ended the run.
  bool interrupted() const { return control_.came() >= 0; }
  // Whether the game is shown in a console window (not a pipe or a file).
  bool onConsole() const { return originalOutputMode_.has_value(); }
  // False on a console too old for VT sequences (before Windows 10 1809).
  bool understandsVt() const { return understandsVt_; }
  // Writes to standard error in the output's codeset.
  void writeError(std::string_view text);

 private:
  // The next key press from the console, or empty when the run must end;
  // keys pressed under the size notice are dropped.
  std::optional<ConsoleKey> nextConsoleKey();
  // More bytes from piped input into input_; false at its end.
  bool fillInput(bool settle);
  void writeOut(std::string_view utf8);
  // What a typed line shows of itself while it is typed.
  void echo(std::string_view utf8);
  void writeBytes(HANDLE handle, std::string_view bytes);
  void probeAmbiguousWidth();
  std::optional<COORD> windowSize() const;  // empty when the output is no console
  bool windowLargeEnough() const;
  void redraw();
  bool ended();

  HANDLE input_ = nullptr;
  HANDLE output_ = nullptr;
  HANDLE echoOutput_ =
      INVALID_HANDLE_VALUE;  // the console, when keys come from it and output does not go to it
  std::optional<DWORD> originalInputMode_;   // set when the input is a console
  std::optional<DWORD> originalOutputMode_;  // set when the output is a console
  ConsoleControlWatch control_;
  TerminalEncoding encoding_;       // what is written: UTF-16 from UTF-8 on a console
  TerminalEncoding pipedEncoding_;  // what is read from a pipe or a file: the ANSI code page's
  ConsoleInput consoleInput_;
  KeyDecoder decoder_;
  LineEditor editor_;
  std::optional<char> pendingLetter_;  // the second code of a cursor key
  bool understandsVt_ = true;
  bool inAlternateScreen_ = false;
  bool restored_ = false;
  bool inputEnded_ = false;
  bool showingNotice_ = false;

  std::string out_;     // written and not yet sent
  std::string screen_;  // sent since the last clear, for a redraw
  std::string row_;     // written since the last line break: the prompt of a line
  std::string piped_;   // piped input read and not yet taken
  size_t pipedPosition_ = 0;
};
