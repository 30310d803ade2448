#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/terminal_encoding.h"

// Keeps a second copy of the game from running beside this one, for as long
// as this object lives; the system lets go of it however the process ends.
// Linux: an exclusive flock on the file; Windows: the file opened with no
// sharing at all; the browser: the site's Web Lock (the file names nothing
// there).
class InstanceLock {
 public:
  enum class State {
    kHeld,           // this copy is the one that runs
    kHeldElsewhere,  // another copy runs
    kUnavailable,    // no lock could be taken (see reason()): the game runs unguarded
  };

  // Creates the file when it is missing; its folder must exist. On Linux the
  // file is never opened through a symbolic link, and must be a regular file.
  // reason() names the file in `codeset`, the player's.
  explicit InstanceLock(const std::filesystem::path& file, Codeset codeset = Codeset::kUtf8);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  State state() const { return state_; }
  // Why the lock is kUnavailable: the file and the system's reason.
  const std::string& reason() const { return reason_; }

 private:
  intptr_t handle_ = -1;  // the descriptor or the HANDLE, while held
  State state_ = State::kUnavailable;
  std::string reason_;
};
