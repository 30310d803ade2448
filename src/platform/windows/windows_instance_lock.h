#pragma once

#include <string>

// Keeps a second copy of the game from running beside this one: the lock
// file beside the save, opened with no sharing at all for as long as this
// object lives. The system lets go of it however the process ends.
class WindowsInstanceLock {
 public:
  enum class State {
    kHeld,           // this copy is the one that runs
    kHeldElsewhere,  // another copy runs
    kUnavailable,    // no lock could be made: the game runs unguarded, and says why
  };

  // Creates the file when it is missing; its folder must exist.
  explicit WindowsInstanceLock(const std::wstring& path);
  ~WindowsInstanceLock();
  WindowsInstanceLock(const WindowsInstanceLock&) = delete;
  WindowsInstanceLock& operator=(const WindowsInstanceLock&) = delete;

  State state() const { return state_; }
  // With kUnavailable: the path and the system's reason.
  const std::string& reason() const { return reason_; }

 private:
  void* file_ = nullptr;
  State state_ = State::kUnavailable;
  std::string reason_;
};
