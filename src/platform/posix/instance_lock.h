#pragma once

#include <string>

#include "platform/terminal_encoding.h"

// Keeps a second copy of the game from running beside this one: an exclusive
// lock on a file in the game's folder, held for as long as this object lives.
class InstanceLock {
 public:
  enum class State {
    kHeld,           // this copy is the one that runs
    kHeldElsewhere,  // another copy runs
    kUnavailable,    // no lock could be taken (see reason()): the game runs unguarded
  };

  // Creates the file when it is missing; its folder must exist. The file is
  // never opened through a symbolic link, and must be a regular file.
  // reason() names the file in `codeset`, the player's.
  explicit InstanceLock(const std::string& path, Codeset codeset = Codeset::kUtf8);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  State state() const { return state_; }
  // Why the lock is kUnavailable: the path and the system's reason.
  const std::string& reason() const { return reason_; }

 private:
  int fd_ = -1;
  State state_ = State::kUnavailable;
  std::string reason_;
};
