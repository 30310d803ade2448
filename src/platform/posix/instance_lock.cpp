#include "platform/posix/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/posix/locale_codeset.h"

InstanceLock::InstanceLock(const std::string& path, Codeset codeset) {
  auto unavailable = [&](std::string why) {
    reason_ = shownName(path, codeset) + "：" + why;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  };
  // Without blocking, for a FIFO put in its place.
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd_ < 0) {
    int error = errno;
    unavailable(error == ELOOP ? "is a symbolic link" : std::generic_category().message(error));
    return;
  }
  struct stat file {};
  if (::fstat(fd_, &file) != 0 || !S_ISREG(file.st_mode)) {
    unavailable("is not a regular file");
    return;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::kHeld;
    return;
  }
  int error = errno;
  if (error == EWOULDBLOCK) {
    state_ = State::kHeldElsewhere;
    ::close(fd_);
    fd_ = -1;
    return;
  }
  unavailable(std::generic_category().message(error));
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}
