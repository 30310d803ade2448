#include "platform/instance_lock.h"

extern "C" int duqitan_take_lock();  // web_terminal.js; suspends the game until answered

// One copy of the game at a time in this browser: the site's one Web Lock,
// whatever the file; a browser without Web Locks has no other window to ask.
InstanceLock::InstanceLock(const std::filesystem::path&, Codeset) {
  state_ = duqitan_take_lock() != 0 ? State::kHeld : State::kHeldElsewhere;
}

// The page lets go of the lock when it closes.
InstanceLock::~InstanceLock() = default;
