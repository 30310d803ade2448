#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal_core.h"
#include "platform/terminal_port.h"
#include "platform/windows/console_input.h"

// The Windows console's primitives, or those of the pipes and files standing
// in for it. On a console: VT output written as UTF-16, so that no code page
// has to be changed; keys from the console's input events, as the bytes a
// terminal sends for them; the console's modes, put back on every way out
// (the output's once this port goes, after the last words). Output that is
// not a console gets the game's bytes in the ANSI code page's codeset (GBK
// under 936, UTF-8 otherwise), and input that is not one is read as a
// stream.
//
// Ctrl-C, Ctrl-Break, closing the window, logging off and shutting down all
// end the run the same way: the game is told, through a read that returns
// empty, and saves as '0' does. Each comes on a thread of its own; for the
// last three the process ends when the handler returns, so that handler
// waits for the game to finish (the system allows a few seconds, plenty for
// a save of a few hundred bytes). The handler reaches the game only through
// static storage, so there is one port at a time.
class WindowsPort : public TerminalPort {
 public:
  WindowsPort();
  ~WindowsPort() override;
  WindowsPort(const WindowsPort&) = delete;
  WindowsPort& operator=(const WindowsPort&) = delete;

  Wait waitInput(std::string& bytes, int timeoutMs) override;
  PortEvents takeEvents() override;
  void write(std::string_view bytes) override;
  void echo(std::string_view bytes) override;
  void writeError(std::string_view bytes) override;
  std::optional<WindowSize> windowSize() override;
  void rawMode(bool on) override;
  std::optional<int> cursorColumn() override;
  void release(bool inputGone) override;

  // False on a console too old for VT sequences (before Windows 10 1809).
  bool understandsVt() const { return understandsVt_; }

  // What the system calls, on a thread of its own, when a control event comes.
  static BOOL WINAPI onControl(DWORD type);

 private:
  Wait waitConsole(std::string& bytes, int timeoutMs);
  Wait waitStream(std::string& bytes, int timeoutMs);

  HANDLE input_ = nullptr;
  HANDLE output_ = nullptr;
  // The console, when keys come from it and output does not go to it.
  HANDLE echoOutput_ = INVALID_HANDLE_VALUE;
  std::optional<DWORD> originalInputMode_;   // set when the input is a console
  std::optional<DWORD> originalOutputMode_;  // set when the output is a console
  ConsoleInput consoleInput_;
  std::optional<WindowSize> lastSize_;
  bool understandsVt_ = true;
};

// The exit status of a console program ended by a control event, as Windows
// reports it for a program that did not handle them.
inline constexpr int kControlExitStatus = static_cast<int>(0xC000013AL);
