#include "platform/windows/console_control.h"

namespace {

struct Watched {
  HANDLE event = nullptr;
  HANDLE reader = nullptr;  // the game's thread, whose blocked read is cut short
  volatile LONG came = -1;
  // Set once the game has seen the event; under the lock, so that no read
  // is cancelled after that (the save that follows must not be).
  bool noticed = false;
  SRWLOCK lock = SRWLOCK_INIT;
};
Watched watched;

}  // namespace

BOOL WINAPI ConsoleControlWatch::onControl(DWORD type) {
  InterlockedCompareExchange(&watched.came, static_cast<LONG>(type), -1);
  SetEvent(watched.event);
  // A read from a pipe does not wait on the event; it is cancelled instead,
  // again until the game has seen the event (it may have been just about to
  // start the read).
  for (int tries = 0; tries < 250; ++tries) {
    AcquireSRWLockExclusive(&watched.lock);
    bool noticed = watched.noticed;
    if (!noticed && watched.reader != nullptr) CancelSynchronousIo(watched.reader);
    ReleaseSRWLockExclusive(&watched.lock);
    if (noticed) break;
    Sleep(20);
  }
  if (type == CTRL_CLOSE_EVENT || type == CTRL_LOGOFF_EVENT || type == CTRL_SHUTDOWN_EVENT) {
    // Returning ends the process: the game's own exit, after its save,
    // ends it first.
    Sleep(INFINITE);
  }
  return TRUE;
}

ConsoleControlWatch::ConsoleControlWatch() {
  watched.event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &watched.reader, 0,
                  FALSE, DUPLICATE_SAME_ACCESS);
  watched.came = -1;
  watched.noticed = false;
  SetConsoleCtrlHandler(onControl, TRUE);
}

ConsoleControlWatch::~ConsoleControlWatch() {
  SetConsoleCtrlHandler(onControl, FALSE);
  // A handler already running keeps the handles it needs until the process ends.
}

HANDLE ConsoleControlWatch::event() const { return watched.event; }

long ConsoleControlWatch::came() const {
  if (watched.came < 0) return -1;
  AcquireSRWLockExclusive(&watched.lock);
  watched.noticed = true;
  ReleaseSRWLockExclusive(&watched.lock);
  return watched.came;
}
