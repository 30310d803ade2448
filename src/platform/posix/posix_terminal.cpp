#include "platform/posix/posix_terminal.h"

#include <poll.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <memory>
#include <stdexcept>

#include "platform/screen_sequences.h"

namespace {

// Once the run must end, output that is not taken within this long is given
// up, and written in pieces small enough to go out whole once there is room.
constexpr int kLastWordsWaitMs = 200;
constexpr size_t kLastWordsPiece = 512;

// A handler can reach nothing but static storage: these are the only
// variables the process shares with its signal handlers.
struct Flags {
  volatile std::sig_atomic_t quit;
  volatile std::sig_atomic_t stop;
  volatile std::sig_atomic_t resumed;
  volatile std::sig_atomic_t resized;
};
Flags flags;

struct CrashRestore {
  std::string_view bytes;  // in static storage: the screen's way out, or nothing
  int outputFd;
  int inputFd;
  std::optional<termios> settings;
};
CrashRestore crash;
volatile std::sig_atomic_t crashArmed;

extern "C" void onQuit(int signal) { flags.quit = signal; }
extern "C" void onStop(int) { flags.stop = 1; }
extern "C" void onContinue(int) { flags.resumed = 1; }
extern "C" void onResize(int) { flags.resized = 1; }

// Only calls that are safe in a signal handler.
void restoreAfterCrash() {
  if (!crashArmed) return;
  crashArmed = 0;
  ssize_t ignored = ::write(crash.outputFd, crash.bytes.data(), crash.bytes.size());
  (void)ignored;
  if (crash.settings) tcsetattr(crash.inputFd, TCSANOW, &*crash.settings);
}

extern "C" void onCrash(int signal) {
  restoreAfterCrash();
  // SA_RESETHAND has put the default action back: the signal, raised again,
  // ends the process the way it would have without us.
  raise(signal);
}

// The handler that was there before, which says what went wrong and aborts.
std::terminate_handler previousTerminate;

// An exception nobody caught (std::bad_alloc, say): its message must land on
// the player's own screen, not in the alternate one that goes with the game.
void onTerminate() {
  restoreAfterCrash();
  if (previousTerminate) previousTerminate();
  std::abort();
}

struct Handler {
  int signal;
  void (*handler)(int);
};

// The signals that would end the game without being crashes end it as
// SIGTERM does: saved, the terminal given back, 128 + the signal's number.
// The crashes (onCrash) end the process on the spot, a core dump their default.
constexpr Handler kHandlers[] = {
    {SIGHUP, onQuit},     {SIGTERM, onQuit},  {SIGINT, onQuit},   {SIGQUIT, onQuit},
    {SIGALRM, onQuit},    {SIGUSR1, onQuit},  {SIGUSR2, onQuit},  {SIGVTALRM, onQuit},
    {SIGPROF, onQuit},    {SIGPIPE, onQuit},  {SIGTSTP, onStop},  {SIGCONT, onContinue},
    {SIGWINCH, onResize}, {SIGSEGV, onCrash}, {SIGBUS, onCrash},  {SIGFPE, onCrash},
    {SIGABRT, onCrash},   {SIGILL, onCrash},  {SIGTRAP, onCrash}, {SIGSYS, onCrash},
    {SIGXCPU, onCrash},   {SIGXFSZ, onCrash},
};
constexpr size_t kHandlerCount = std::size(kHandlers);

// Holds the watched signals (all but the crashes) back; gives the mask to put back.
sigset_t holdWatchedSignals() {
  sigset_t watched;
  sigemptyset(&watched);
  for (const Handler& h : kHandlers) {
    if (h.handler != onCrash) sigaddset(&watched, h.signal);
  }
  sigset_t previous;
  sigprocmask(SIG_BLOCK, &watched, &previous);
  return previous;
}

void clearFlags() {
  flags.quit = 0;
  flags.stop = 0;
  flags.resumed = 0;
  flags.resized = 0;
}

bool anyFlag() { return flags.quit != 0 || flags.stop || flags.resumed || flags.resized; }

// What the watch put aside, put back when it ends. Signals reach a handler
// only through static storage, so there is one watch, and one port, at a time.
bool watching = false;
bool pipeQuits = false;
struct sigaction previousActions[kHandlerCount];
stack_t previousStack;
std::unique_ptr<char[]> crashStack;

// `quits`: SIGPIPE ends the run as SIGTERM does, when a terminal is at either
// end (its settings must come back, even when the game's output was piped
// into a program that has stopped reading); otherwise it keeps its default,
// as for any program in a pipe.
void watchSignals(bool quits) {
  if (watching) throw std::logic_error("one signal watch at a time");
  watching = true;
  pipeQuits = quits;
  clearFlags();

  // The crash handlers run on a stack of their own: a stack overflow leaves
  // no room on the usual one.
  size_t stackSize = std::max<size_t>(SIGSTKSZ, 64 * 1024);
  // Left as it comes: a crash that never happens touches none of it.
  crashStack = std::make_unique_for_overwrite<char[]>(stackSize);
  stack_t stack{};
  stack.ss_sp = crashStack.get();
  stack.ss_size = stackSize;
  sigaltstack(&stack, &previousStack);

  for (size_t i = 0; i < kHandlerCount; ++i) {
    if (kHandlers[i].signal == SIGPIPE && !pipeQuits) continue;
    struct sigaction action {};
    action.sa_handler = kHandlers[i].handler;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a signal must cut a waiting read short.
    action.sa_flags = kHandlers[i].handler == onCrash ? SA_ONSTACK | SA_RESETHAND : 0;
    sigaction(kHandlers[i].signal, &action, &previousActions[i]);
  }
  previousTerminate = std::set_terminate(onTerminate);
}

void unwatchSignals() {
  crashArmed = 0;
  std::set_terminate(previousTerminate);
  for (size_t i = 0; i < kHandlerCount; ++i) {
    if (kHandlers[i].signal == SIGPIPE && !pipeQuits) continue;
    sigaction(kHandlers[i].signal, &previousActions[i], nullptr);
  }
  sigaltstack(&previousStack, nullptr);
  crashStack.reset();
  watching = false;
}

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
  watchSignals(outputTty || inputTty);
  watching_ = true;
  // Ready before a crash can need it (unarmed since the last watch ended).
  crash = {.bytes = outputTty ? kLeaveScreen : "",
           .outputFd = outputFd_,
           .inputFd = inputFd_,
           .settings = original_};
  std::atomic_signal_fence(std::memory_order_seq_cst);
  crashArmed = 1;
}

PosixPort::~PosixPort() { release(false); }

PortEvents PosixPort::takeEvents() {
  // Nearly every look finds nothing, and that look needs no system call: a
  // signal that comes right after it is found by the next look, or by the
  // wait, which checks the flags again with the signals held back.
  if (!anyFlag()) return {};
  sigset_t previous = holdWatchedSignals();
  PortEvents events{
      .quit = flags.quit,
      .stop = flags.stop != 0,
      .resumed = flags.resumed != 0,
      .resized = flags.resized != 0,
  };
  clearFlags();
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  if (quitSignal_ == 0) quitSignal_ = events.quit;
  return events;
}

TerminalPort::Wait PosixPort::waitInput(std::string& bytes, int timeoutMs) {
  // The watched signals are held back from the look at the flags until the
  // wait itself, which lets them in: none can slip in between and be missed.
  sigset_t previous = holdWatchedSignals();
  if (anyFlag()) {
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    return Wait::kEvent;
  }
  pollfd poll{.fd = inputFd_, .events = POLLIN, .revents = 0};
  timespec timeout{.tv_sec = timeoutMs / 1000, .tv_nsec = (timeoutMs % 1000) * 1000000L};
  int result = ppoll(&poll, 1, timeoutMs < 0 ? nullptr : &timeout, &previous);
  int error = errno;
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  if (result == 0) return Wait::kTimeout;
  if (result < 0 && error == EINTR) return Wait::kEvent;
  // Readable, or ended: the read tells which.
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
  if (!watching_) return;
  unwatchSignals();
  watching_ = false;
  // A terminal that went away ends the input at once, and its hangup signal
  // may come only after this, or come twice (to the session's leader and to
  // the foreground group, the game being both): with nothing left to stop,
  // it must not cut the last words short.
  if (shape_.typed && (inputGone || quitSignal_ == SIGHUP)) std::signal(SIGHUP, SIG_IGN);
}

void PosixPort::writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    if (fd == outputFd_ && outputGivenUp_) return;
    bool ending = quitSignal_ != 0 || (watching_ && flags.quit != 0);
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
