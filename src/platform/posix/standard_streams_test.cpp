#include "platform/posix/standard_streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Whether `fd` is open on /dev/null.
bool onDevNull(int fd) {
  struct stat opened {};
  struct stat devNull {};
  return ::fstat(fd, &opened) == 0 && ::stat("/dev/null", &devNull) == 0 &&
         opened.st_rdev == devNull.st_rdev && S_ISCHR(opened.st_mode);
}

// Runs `child` in a child process with the descriptors in `closed` closed;
// the child's exit status.
template <typename Child>
int inChildWithClosed(std::initializer_list<int> closed, Child child) {
  pid_t pid = ::fork();
  if (pid == 0) {
    for (int fd : closed) ::close(fd);
    ::_exit(child());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StandardStreams, AClosedStreamIsOpenedOnDevNullSoTheNextFileGetsNoneOfThem) {
  const std::initializer_list<int> cases[] = {{0}, {1}, {2}, {0, 1, 2}, {1, 2}};
  for (const auto& closed : cases) {
    int status = inChildWithClosed(closed, [&] {
      openClosedStandardStreams();
      for (int fd : closed) {
        if (!onDevNull(fd)) return 1;
      }
      // What the game opens next (the lock file) takes none of 0 to 2.
      int next = ::open("/dev/null", O_RDONLY);
      return next > STDERR_FILENO ? 0 : 2;
    });
    EXPECT_EQ(status, 0) << "closed from " << *closed.begin() << ", " << closed.size();
  }
}

TEST(StandardStreams, OpenStreamsAreLeftAsTheyAre) {
  int status = inChildWithClosed({}, [] {
    int pipes[2];
    if (::pipe(pipes) != 0 || ::dup2(pipes[1], STDOUT_FILENO) < 0) return 3;
    openClosedStandardStreams();
    struct stat out {};
    return ::fstat(STDOUT_FILENO, &out) == 0 && S_ISFIFO(out.st_mode) ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
}

}  // namespace
