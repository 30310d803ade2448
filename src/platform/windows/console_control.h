#pragma once

#include <windows.h>

// Ctrl-C, Ctrl-Break, closing the window, logging off and shutting down all
// end the run the same way: the game is told, through a read that returns
// empty, and saves as '0' does. Each comes on a thread of its own; for the
// last three the process ends when the handler returns, so that handler
// waits for the game to finish (the system allows a few seconds, plenty for
// a save of a few hundred bytes).
//
// The handler reaches the game only through static storage, so there is one
// watch at a time.
class ConsoleControlWatch {
 public:
  ConsoleControlWatch();
  ~ConsoleControlWatch();
  ConsoleControlWatch(const ConsoleControlWatch&) = delete;
  ConsoleControlWatch& operator=(const ConsoleControlWatch&) = delete;

  // Signalled once a control event came; for waiting beside the input.
  HANDLE event() const;
  // The first control event that came (CTRL_C_EVENT ...), or -1.
  long came() const;

  // What the system calls, on a thread of its own, when an event comes.
  static BOOL WINAPI onControl(DWORD type);
};

// The exit status of a console program ended by one of these events, as
// Windows reports it for a program that did not handle them.
inline constexpr int kControlExitStatus = static_cast<int>(0xC000013AL);
