#pragma once

#include <string>

// Keeps a second copy of the game from running beside this one: an exclusive
// lock on a file in the game's folder, held for as long as this object lives.
class InstanceLock {
 public:
  enum class State {
    kHeld,           // this copy is the one that runs
    kHeldElsewhere,  // another copy runs
    kUnavailable,    // no lock could be made (the folder is not writable): run unguarded
  };

  // Creates the folder of `path` and the file when missing.
  explicit InstanceLock(const std::string& path);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  State state() const { return state_; }

 private:
  int fd_ = -1;
  State state_ = State::kUnavailable;
};
