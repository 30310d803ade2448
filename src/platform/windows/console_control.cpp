#include "platform/windows/console_control.h"

namespace {

struct Watched {
  HANDLE event = nullptr;
  HANDLE reader = nullptr;  // the game's thread, whose blocked read is cut short
  volatile LONG came = -1;
};
Watched watched;

BOOL WINAPI onControl(DWORD type) {
  InterlockedCompareExchange(&watched.came, static_cast<LONG>(type), -1);
  SetEvent(watched.event);
  // A read from a pipe does not wait on the event; it is cancelled instead.
  if (watched.reader != nullptr) CancelSynchronousIo(watched.reader);
  if (type == CTRL_CLOSE_EVENT || type == CTRL_LOGOFF_EVENT || type == CTRL_SHUTDOWN_EVENT) {
    // Returning ends the process: the game's own exit, after its save,
    // ends it first.
    Sleep(INFINITE);
  }
  return TRUE;
}

}  // namespace

ConsoleControlWatch::ConsoleControlWatch() {
  watched.event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &watched.reader, 0,
                  FALSE, DUPLICATE_SAME_ACCESS);
  watched.came = -1;
  SetConsoleCtrlHandler(onControl, TRUE);
}

ConsoleControlWatch::~ConsoleControlWatch() {
  SetConsoleCtrlHandler(onControl, FALSE);
  // A handler already running keeps the handles it needs until the process ends.
}

HANDLE ConsoleControlWatch::event() const { return watched.event; }

long ConsoleControlWatch::came() const { return watched.came; }
