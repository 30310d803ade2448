#pragma once

#include <termios.h>

#include <memory>
#include <string_view>

#include "platform/terminal_port.h"

// The signal handlers of the game while it owns a terminal. The handlers only
// note what came; the terminal acts on it between reads. Reads are not
// restarted after a signal, so a pending read returns at once. Crashes
// (SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL, SIGTRAP, SIGSYS, SIGXCPU,
// SIGXFSZ) and an exception nobody caught put the terminal back with bytes
// and settings prepared in advance, then end the process as they would.
//
// Signals reach a handler only through static storage, so there can be one
// watch at a time.
class SignalWatch {
 public:
  // `pipeQuits`: SIGPIPE ends the run as SIGTERM does, when a terminal is at
  // either end (its settings must come back, even when the game's output was
  // piped into a program that has stopped reading); otherwise it keeps its
  // default, as for any program in a pipe.
  explicit SignalWatch(bool pipeQuits = false);
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // What the handlers saw since the last look.
  PortEvents take();
  // The quitting signal that came and is not taken yet, or 0; looks only.
  int quitCame() const;
  // Waits until `fd` has input (kInput: or has ended, as the read tells),
  // `timeoutMs` passed (-1: no limit) or a signal came (kEvent); a signal
  // that came before the call counts too.
  TerminalPort::Wait waitReadable(int fd, int timeoutMs);

  // What a crash writes to `outputFd` and the settings it puts on `inputFd`
  // (none when `settings` is null). At most 64 bytes.
  // Disarmed when the watch ends.
  void armCrashRestore(int outputFd, std::string_view bytes, int inputFd, const termios* settings);

 private:
  struct Saved;
  std::unique_ptr<Saved> saved_;
  bool pipeQuits_;
};
