/*
 * Opens or creates the lock file, makes sure it is a regular one and takes an exclusive flock on
 * it, which lasts until the destructor closes the descriptor.
 */
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/save_location.h"

InstanceLock::InstanceLock(const std::filesystem::path& file, Codeset codeset) {
  // Without blocking, for a FIFO put in its place.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  // Leaves state_ alone, so its initial value has to be kUnavailable.
  auto unavailable = [&](std::string why) {
    reason_ = shownPath(file, codeset) + "：" + why;
    if (fd >= 0) ::close(fd);
  };
  if (fd < 0) {
    // Kept at once, since building the message may change errno.
    int error = errno;
    unavailable(error == ELOOP ? "is a symbolic link" : std::generic_category().message(error));
    return;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    unavailable("is not a regular file");
    return;
  }
  // With LOCK_NB a lock held elsewhere fails immediately with EWOULDBLOCK instead of waiting.
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::kHeld;
    handle_ = fd;
    return;
  }
  int error = errno;
  if (error == EWOULDBLOCK) {
    state_ = State::kHeldElsewhere;
    ::close(fd);
    return;
  }
  unavailable(std::generic_category().message(error));
}

InstanceLock::~InstanceLock() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}
