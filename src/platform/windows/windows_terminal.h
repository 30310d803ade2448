#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal_core.h"
#include "platform/terminal_port.h"
#include "platform/windows/console_control.h"
#include "platform/windows/console_input.h"

// The Windows console's primitives, or those of the pipes and files standing
// in for it. On a console: VT output written as UTF-16, so that no code page
// has to be changed; keys from the console's input events, as the bytes a
// terminal sends for them; the console's modes, put back on every way out
// (the output's once this port goes, after the last words). Output that is
// not a console gets the game's bytes in the ANSI code page's codeset (GBK
// under 936, UTF-8 otherwise), and input that is not one is read as a
// stream. Console control events (Ctrl-C, closing the window ...) end the run.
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

 private:
  Wait waitConsole(std::string& bytes, int timeoutMs);
  Wait waitStream(std::string& bytes, int timeoutMs);

  HANDLE input_ = nullptr;
  HANDLE output_ = nullptr;
  // The console, when keys come from it and output does not go to it.
  HANDLE echoOutput_ = INVALID_HANDLE_VALUE;
  std::optional<DWORD> originalInputMode_;   // set when the input is a console
  std::optional<DWORD> originalOutputMode_;  // set when the output is a console
  ConsoleControlWatch control_;
  ConsoleInput consoleInput_;
  std::optional<WindowSize> lastSize_;
  bool understandsVt_ = true;
};
