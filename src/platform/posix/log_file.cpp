#include "platform/log_file.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// The signals a write into a file raises when it fails (its reader gone, a
// size limit reached): they are that file's failure, never the game's end.
constexpr int kWriteSignals[] = {SIGPIPE, SIGXFSZ};

class WriteSignalsHeld {
 public:
  WriteSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int signal : kWriteSignals) sigaddset(&held, signal);
    pthread_sigmask(SIG_BLOCK, &held, &previous_);
    sigpending(&pendingBefore_);
  }
  // A signal the write raised is taken off before the others come back.
  ~WriteSignalsHeld() {
    sigset_t pending;
    sigpending(&pending);
    for (int signal : kWriteSignals) {
      if (!sigismember(&pending, signal) || sigismember(&pendingBefore_, signal)) continue;
      sigset_t one;
      sigemptyset(&one);
      sigaddset(&one, signal);
      int taken = 0;
      sigwait(&one, &taken);  // pending: at once
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  WriteSignalsHeld(const WriteSignalsHeld&) = delete;
  WriteSignalsHeld& operator=(const WriteSignalsHeld&) = delete;

 private:
  sigset_t previous_;
  sigset_t pendingBefore_;
};

bool isFifo(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}

}  // namespace

intptr_t LineFile::openFile(const std::string& path, bool append, std::string& reason) {
  // Without waiting: a FIFO would hold the open up until a reader came.
  int fd =
      ::open(path.c_str(),
             O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | (append ? O_APPEND : O_TRUNC), 0666);
  if (fd >= 0) return fd;
  int error = errno;
  reason = error == ENXIO && isFifo(path)
               ? "it is a FIFO that no program reads (start its reader first)"
               : std::strerror(error);
  return -1;
}

int LineFile::writeNow(intptr_t file, std::string_view bytes, size_t& taken) {
  const int fd = static_cast<int>(file);
  taken = 0;
  WriteSignalsHeld held;
  struct stat status {};
  const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
#ifdef __linux__
  // The room first: a line that would not fit on the disk is not begun.
  if (regular &&
      ::fallocate(fd, FALLOC_FL_KEEP_SIZE, status.st_size, static_cast<off_t>(bytes.size())) != 0 &&
      (errno == ENOSPC || errno == EFBIG || errno == EDQUOT)) {
    return errno;
  }
#endif
  while (taken < bytes.size()) {
    ssize_t written = ::write(fd, bytes.data() + taken, bytes.size() - taken);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;  // a full pipe
    if (written <= 0) {
      int error = written == 0 ? ENOSPC : errno;
      // Where the room could not be asked for first: what went in of the
      // line is taken back, so the file ends at a whole line.
      if (regular && taken > 0 && ::ftruncate(fd, status.st_size) == 0) taken = 0;
      return error;
    }
    taken += static_cast<size_t>(written);
    if (!regular) return 0;  // a pipe takes the rest when it has room
  }
  return 0;
}

bool LineFile::waitWritable(intptr_t file, int timeoutMs) {
  pollfd poll{.fd = static_cast<int>(file), .events = POLLOUT, .revents = 0};
  return ::poll(&poll, 1, timeoutMs) > 0;
}

void LineFile::closeFile(intptr_t file) { ::close(static_cast<int>(file)); }
