#pragma once

#include <termios.h>
#include <unistd.h>

#include <optional>
#include <string_view>

#include "platform/terminal_core.h"
#include "platform/terminal_port.h"

// A POSIX terminal's primitives: descriptors read and written, termios for
// the key mode, the window's size from the terminal, and the signals as the
// events that stop, continue, resize and end the run. The signal handlers
// only note what came; the terminal acts on it between reads. Reads are not
// restarted after a signal, so a pending read returns at once. Crashes
// (SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL, SIGTRAP, SIGSYS, SIGXCPU,
// SIGXFSZ) and an exception nobody caught put the terminal back with bytes
// and settings prepared in advance, then end the process as they would.
class PosixPort : public TerminalPort {
 public:
  explicit PosixPort(Codeset codeset, int inputFd = STDIN_FILENO, int outputFd = STDOUT_FILENO);
  ~PosixPort() override;
  PosixPort(const PosixPort&) = delete;
  PosixPort& operator=(const PosixPort&) = delete;

  Wait waitInput(std::string& bytes, int timeoutMs) override;
  PortEvents takeEvents() override;
  void write(std::string_view bytes) override { writeAll(outputFd_, bytes); }
  void echo(std::string_view bytes) override { writeAll(inputFd_, bytes); }
  void writeError(std::string_view bytes) override { writeAll(STDERR_FILENO, bytes); }
  std::optional<WindowSize> windowSize() override;
  void rawMode(bool on) override;
  void suspend() override;
  void dropTypedAhead() override;
  void release(bool inputGone) override;

 private:
  // Writes all of `bytes`, retrying when cut short; once a quitting signal
  // came, gives up on output that is not taken.
  void writeAll(int fd, std::string_view bytes);

  int inputFd_;
  int outputFd_;
  std::optional<termios> original_;
  bool watching_ = false;  // the signals, from the start until the release
  int quitSignal_ = 0;     // the first quitting signal that came
  bool outputGivenUp_ = false;
};

// The player's terminal: standard input and output unless told otherwise.
class PosixTerminal : public TerminalCore {
 public:
  explicit PosixTerminal(Codeset codeset, int inputFd = STDIN_FILENO, int outputFd = STDOUT_FILENO,
                         Script script = Script::kSimplified)
      : TerminalCore(std::make_unique<PosixPort>(codeset, inputFd, outputFd), nullptr, script) {}
};
