#include "platform/posix/signals.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>

namespace {

constexpr size_t kCrashBytes = 64;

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
  char bytes[kCrashBytes];
  size_t size;
  int outputFd;
  int inputFd;
  bool haveSettings;
  termios settings;
};
CrashRestore crash;
volatile std::sig_atomic_t crashArmed;

bool watching = false;  // one watch at a time

extern "C" void onQuit(int signal) { flags.quit = signal; }
extern "C" void onStop(int) { flags.stop = 1; }
extern "C" void onContinue(int) { flags.resumed = 1; }
extern "C" void onResize(int) { flags.resized = 1; }

// Only calls that are safe in a signal handler.
void restoreAfterCrash() {
  if (!crashArmed) return;
  crashArmed = 0;
  ssize_t ignored = ::write(crash.outputFd, crash.bytes, crash.size);
  (void)ignored;
  if (crash.haveSettings) tcsetattr(crash.inputFd, TCSANOW, &crash.settings);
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

}  // namespace

struct SignalWatch::Saved {
  struct sigaction previous[kHandlerCount];
  stack_t previousStack;
  std::unique_ptr<char[]> stack;
};

SignalWatch::SignalWatch(bool pipeQuits)
    : saved_(std::make_unique<Saved>()), pipeQuits_(pipeQuits) {
  if (watching) throw std::logic_error("one signal watch at a time");
  watching = true;
  clearFlags();
  crashArmed = 0;

  // The crash handlers run on a stack of their own: a stack overflow leaves
  // no room on the usual one.
  size_t stackSize = std::max<size_t>(SIGSTKSZ, 64 * 1024);
  // Left as it comes: a crash that never happens touches none of it.
  saved_->stack = std::make_unique_for_overwrite<char[]>(stackSize);
  stack_t stack{};
  stack.ss_sp = saved_->stack.get();
  stack.ss_size = stackSize;
  sigaltstack(&stack, &saved_->previousStack);

  for (size_t i = 0; i < kHandlerCount; ++i) {
    if (kHandlers[i].signal == SIGPIPE && !pipeQuits_) continue;
    struct sigaction action {};
    action.sa_handler = kHandlers[i].handler;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a signal must cut a waiting read short.
    action.sa_flags = kHandlers[i].handler == onCrash ? SA_ONSTACK | SA_RESETHAND : 0;
    sigaction(kHandlers[i].signal, &action, &saved_->previous[i]);
  }
  previousTerminate = std::set_terminate(onTerminate);
}

SignalWatch::~SignalWatch() {
  crashArmed = 0;
  std::set_terminate(previousTerminate);
  for (size_t i = 0; i < kHandlerCount; ++i) {
    if (kHandlers[i].signal == SIGPIPE && !pipeQuits_) continue;
    sigaction(kHandlers[i].signal, &saved_->previous[i], nullptr);
  }
  sigaltstack(&saved_->previousStack, nullptr);
  watching = false;
}

int SignalWatch::quitCame() const { return flags.quit; }

PortEvents SignalWatch::take() {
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
  return events;
}

TerminalPort::Wait SignalWatch::waitReadable(int fd, int timeoutMs) {
  // The watched signals are held back from the look at the flags until the
  // wait itself, which lets them in: none can slip in between and be missed.
  sigset_t previous = holdWatchedSignals();
  if (anyFlag()) {
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    return TerminalPort::Wait::kEvent;
  }
  pollfd poll{.fd = fd, .events = POLLIN, .revents = 0};
  timespec timeout{.tv_sec = timeoutMs / 1000, .tv_nsec = (timeoutMs % 1000) * 1000000L};
  int result = ppoll(&poll, 1, timeoutMs < 0 ? nullptr : &timeout, &previous);
  int error = errno;
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  if (result == 0) return TerminalPort::Wait::kTimeout;
  if (result < 0 && error == EINTR) return TerminalPort::Wait::kEvent;
  return TerminalPort::Wait::kInput;  // readable, or ended: the read tells which
}

void SignalWatch::armCrashRestore(int outputFd, std::string_view bytes, int inputFd,
                                  const termios* settings) {
  crashArmed = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  crash.size = std::min(bytes.size(), kCrashBytes);
  std::memcpy(crash.bytes, bytes.data(), crash.size);
  crash.outputFd = outputFd;
  crash.inputFd = inputFd;
  crash.haveSettings = settings != nullptr;
  if (settings) crash.settings = *settings;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  crashArmed = 1;
}
