#include "platform/log_file.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Set by a test: fallocate() fails as it does on a file system without it.
bool noFallocate = false;

}  // namespace

#ifdef __linux__
extern "C" int fallocate(int fd, int mode, off_t offset, off_t length) {
  if (noFallocate) {
    errno = EOPNOTSUPP;
    return -1;
  }
  using Real = int (*)(int, int, off_t, off_t);
  static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "fallocate"));
  return real(fd, mode, offset, length);
}
#endif

namespace {

namespace fs = std::filesystem;

struct Folder {
  Folder() {
    path = fs::temp_directory_path() /
           ("duqitan_line_file_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~Folder() { fs::remove_all(path); }
  fs::path path;
};

// A test that would wait for ever ends in a few seconds instead, as a failure.
struct Deadline {
  Deadline() { ::alarm(5); }
  ~Deadline() { ::alarm(0); }
};

// Counts the deliveries of one signal while it lives, the handler before put back after.
volatile std::sig_atomic_t delivered = 0;
extern "C" void count(int) { delivered = delivered + 1; }
struct SignalCounter {
  explicit SignalCounter(int signal) : signal(signal) {
    delivered = 0;
    struct sigaction action {};
    action.sa_handler = count;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, &previous);
  }
  ~SignalCounter() { sigaction(signal, &previous, nullptr); }
  int signal;
  struct sigaction previous {};
};

bool pending(int signal) {
  sigset_t set;
  sigpending(&set);
  return sigismember(&set, signal) != 0;
}

// All a reader of a pipe gets now, without waiting.
std::string drain(int fd) {
  std::string got;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) got.append(buffer, size_t(n));
  return got;
}

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LineFile, AFifoThatNothingReadsIsRefusedAtOnceWithoutWaitingForAReader) {
  Folder folder;
  const fs::path fifo = folder.path / "log";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  Deadline deadline;
  LogFile log(fifo.string());
  EXPECT_EQ(log.failure(), "cannot open the log file '" + fifo.string() +
                               "': it is a FIFO that no program reads (start its reader first)");
}

TEST(LineFile, AReaderThatStopsReadingHoldsNothingUpAndGetsWholeLinesInOrder) {
  Folder folder;
  const fs::path fifo = folder.path / "run.cast";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
#ifdef F_SETPIPE_SZ
  int capacity = ::fcntl(reader, F_SETPIPE_SZ, 4096);  // a page, or what the system's least is
#else
  int capacity = -1;
#endif
  if (capacity <= 0) {
    ::close(reader);
    GTEST_SKIP() << "the pipe's size cannot be set here";
  }
  // Four lines fill the pipe; then two may wait, the second exactly filling
  // what may wait, or, one byte less allowed, the second is dropped.
  const size_t length = static_cast<size_t>(capacity) / 4;
  auto lineOf = [&](char c) { return std::string(length - 1, c); };
  struct Case {
    size_t mostWaiting;
    std::string firstOut;
    std::string thenOut;
    size_t dropped;
  };
  const std::string l1 = lineOf('1') + "\n", l2 = lineOf('2') + "\n", l3 = lineOf('3') + "\n",
                    l4 = lineOf('4') + "\n", l5 = lineOf('5') + "\n", l6 = lineOf('6') + "\n",
                    l8 = lineOf('8') + "\n";
  const Case cases[] = {
      {2 * length, l1 + l2 + l3 + l4, l5 + l6 + l8, 1},  // 7 dropped
      {2 * length - 1, l1 + l2 + l3 + l4, l5 + l8, 2},   // 6 and 7 dropped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mostWaiting);
    Deadline deadline;
    LineFile file(fifo.string(), "recording file", false, c.mostWaiting);
    ASSERT_EQ(file.failure(), "");
    for (char n : std::string("1234567")) file.line(lineOf(n));
    EXPECT_EQ(drain(reader), c.firstOut);
    file.line(lineOf('8'));  // the waiting lines go first, and then this one
    EXPECT_EQ(drain(reader), c.thenOut);
    file.finish();
    EXPECT_EQ(file.failure(), std::to_string(c.dropped) + (c.dropped == 1 ? " line" : " lines") +
                                  " could not be written to the recording file '" + fifo.string() +
                                  "': what reads it did not keep up");
  }
  ::close(reader);
}

TEST(LineFile, LinesStillWaitingWhenTheGameEndsAreToldAsLost) {
  Folder folder;
  const fs::path fifo = folder.path / "log";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  Deadline deadline;
  LineFile file(fifo.string(), "log file", true);
  const std::string big(100000, 'x');  // more than a pipe holds
  file.line(big);
  file.line("a");
  file.line("b");
  EXPECT_EQ(file.failure(), "");  // they may still go out
  file.finish();
  EXPECT_EQ(file.failure(), "3 lines could not be written to the log file '" + fifo.string() +
                                "': what reads it did not keep up");
  ::close(reader);
}

TEST(LineFile, AReaderThatGoesAwayStopsTheFileAndRaisesNoSignal) {
  Folder folder;
  const fs::path fifo = folder.path / "log";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  Deadline deadline;
  LogFile log(fifo.string());
  log.event("第一行");
  EXPECT_EQ(drain(reader), "第一行\n");
  ::close(reader);
  SignalCounter pipe(SIGPIPE);
  log.event("没人读了");
  log.event("也不再试");
  EXPECT_EQ(delivered, 0);
  EXPECT_FALSE(pending(SIGPIPE));
  EXPECT_EQ(log.failure(), "cannot write to the log file '" + fifo.string() + "': Broken pipe");
}

TEST(LineFile, ALineThatDoesNotFitIsNotBegunAndTheFileStops) {
  Folder folder;
  const fs::path path = folder.path / "run.cast";
  const std::string first(59, 'a');
  const std::string second = "[1.000000, \"o\", \"一二三四五六七八九十一二三四五六七八九十\"]";
  struct Case {
    rlim_t limit;
    std::string kept;
    std::string failure;
  };
  const Case cases[] = {
      {60 + second.size() + 1, first + "\n" + second + "\n", ""},  // exactly room for both
      {60 + second.size(), first + "\n", "File too large"},        // a byte short
      {61, first + "\n", "File too large"},
  };
  // With the room asked for first, and where it cannot be (the line is then taken back).
  for (const bool askable : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.limit) + (askable ? "" : ", without fallocate"));
      noFallocate = !askable;
      fs::remove(path);
      SignalCounter tooLarge(SIGXFSZ);
      rlimit before{};
      ::getrlimit(RLIMIT_FSIZE, &before);
      rlimit limited = before;
      limited.rlim_cur = c.limit;
      ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
      {
        LineFile file(path.string(), "recording file", false);
        file.line(first);
        file.line(second);
        ::setrlimit(RLIMIT_FSIZE, &before);
        noFallocate = false;
        file.line("x");  // not tried once the file has stopped
        EXPECT_EQ(file.failure(), c.failure.empty() ? ""
                                                    : "cannot write to the recording file '" +
                                                          path.string() + "': " + c.failure);
      }
      ::setrlimit(RLIMIT_FSIZE, &before);
      EXPECT_EQ(delivered, 0);
      EXPECT_FALSE(pending(SIGXFSZ));
      std::string kept = contents(path);
      if (c.failure.empty()) {
        EXPECT_EQ(kept, c.kept + "x\n");
      } else {
        EXPECT_EQ(kept, c.kept);
      }
    }
  }
}

}  // namespace
