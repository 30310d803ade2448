#include "platform/posix/posix_terminal.h"

#include <poll.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "platform/screen_sequences.h"

namespace {

// Once the run must end, output that is not taken within this long is given
// up, and written in pieces small enough to go out whole once there is room.
constexpr int kLastWordsWaitMs = 200;
constexpr size_t kLastWordsPiece = 512;

// Whether `fd` takes output within `timeoutMs` (-1: no limit).
bool writable(int fd, int timeoutMs) {
  pollfd poll{.fd = fd, .events = POLLOUT, .revents = 0};
  return ::poll(&poll, 1, timeoutMs) > 0 && (poll.revents & POLLOUT) != 0;
}

}  // namespace

PosixPort::PosixPort(Codeset codeset, int inputFd, int outputFd)
    : inputFd_(inputFd), outputFd_(outputFd) {
  bool inputTty = isatty(inputFd) != 0;
  bool outputTty = isatty(outputFd) != 0;
  shape_ = {.screen = outputTty,
            .typed = inputTty,
            .alternateScreen = outputTty,
            .widthProbe = inputTty && outputTty,  // the answer comes as typed input
            .output = codeset,
            .input = codeset};
  termios settings{};
  if (inputTty && tcgetattr(inputFd_, &settings) == 0) original_ = settings;
  signals_.emplace(outputTty || inputTty);
  signals_->armCrashRestore(outputFd_, outputTty ? kLeaveScreen : "", inputFd_,
                            original_ ? &*original_ : nullptr);
}

PosixPort::~PosixPort() { release(false); }

PortEvents PosixPort::takeEvents() {
  PortEvents events = signals_ ? signals_->take() : PortEvents{};
  if (quitSignal_ == 0) quitSignal_ = events.quit;
  return events;
}

TerminalPort::Wait PosixPort::waitInput(std::string& bytes, int timeoutMs) {
  if (!signals_) return Wait::kEnd;
  Wait ready = signals_->waitReadable(inputFd_, timeoutMs);
  if (ready != Wait::kInput) return ready;
  char buffer[4096];
  ssize_t count = ::read(inputFd_, buffer, sizeof buffer);
  if (count > 0) {
    bytes.append(buffer, static_cast<size_t>(count));
    return Wait::kInput;
  }
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return Wait::kEvent;
  return Wait::kEnd;  // end of input, or the terminal is gone (EIO)
}

std::optional<WindowSize> PosixPort::windowSize() {
  winsize size{};
  if (ioctl(outputFd_, TIOCGWINSZ, &size) != 0) return std::nullopt;
  return WindowSize{.columns = size.ws_col, .rows = size.ws_row};
}

void PosixPort::rawMode(bool on) {
  if (!original_) return;
  termios settings = *original_;
  if (on) {
    settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON);
    settings.c_iflag &= ~static_cast<tcflag_t>(IXON);
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
  }
  tcsetattr(inputFd_, TCSANOW, &settings);
}

void PosixPort::suspend() { raise(SIGSTOP); }

void PosixPort::dropTypedAhead() {
  if (original_) tcflush(inputFd_, TCIFLUSH);
}

void PosixPort::release(bool inputGone) {
  if (!signals_) return;
  signals_.reset();
  // A terminal that went away ends the input at once, and its hangup signal
  // may come only after this, or come twice (to the session's leader and to
  // the foreground group, the game being both): with nothing left to stop,
  // it must not cut the last words short.
  if (shape_.typed && (inputGone || quitSignal_ == SIGHUP)) std::signal(SIGHUP, SIG_IGN);
}

void PosixPort::writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    if (fd == outputFd_ && outputGivenUp_) return;
    bool ending = quitSignal_ != 0 || (signals_ && signals_->quitCame() != 0);
    if (ending) {
      // A blocked pipe or a stalled terminal must not keep the game from
      // being saved and ended before whoever stops it loses patience.
      if (!writable(fd, kLastWordsWaitMs)) {
        if (fd == outputFd_) outputGivenUp_ = true;
        return;
      }
    }
    size_t piece = ending ? std::min(bytes.size(), kLastWordsPiece) : bytes.size();
    ssize_t written = ::write(fd, bytes.data(), piece);
    if (written > 0) {
      bytes.remove_prefix(static_cast<size_t>(written));
    } else if (written < 0 && errno == EAGAIN) {
      writable(fd, -1);
    } else if (written < 0 && errno != EINTR) {
      return;  // the terminal is gone; the next read will tell
    }
  }
}
