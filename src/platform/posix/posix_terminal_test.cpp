#include "platform/posix/posix_terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <utmp.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <thread>

#include "console/screen_size.h"
#include "console/size_notice.h"

namespace {

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

// Both ends of a pipe, closed when it goes.
struct Pipe {
  Pipe() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) == 0) {
      readEnd = fds[0];
      writeEnd = fds[1];
    }
  }
  ~Pipe() {
    closeWriteEnd();
    if (readEnd >= 0) close(readEnd);
  }
  void closeWriteEnd() {
    if (writeEnd >= 0) close(writeEnd);
    writeEnd = -1;
  }
  // Everything written so far, without waiting for more.
  std::string drain() const {
    std::string out;
    char buffer[4096];
    pollfd poll{.fd = readEnd, .events = POLLIN, .revents = 0};
    while (::poll(&poll, 1, 0) > 0 && (poll.revents & POLLIN)) {
      ssize_t count = ::read(readEnd, buffer, sizeof buffer);
      if (count <= 0) break;
      out.append(buffer, static_cast<size_t>(count));
    }
    return out;
  }
  int readEnd = -1;
  int writeEnd = -1;
};

std::string gbk(std::string_view utf8) {
  TerminalEncoding encoding(Codeset::kGbk);
  return encoding.encode(utf8);
}

TEST(PosixTerminal, KeysAndLinesOfPipedInputAreTakenInTheirOrder) {
  Pipe input;
  Pipe output;
  // A line from a file written on Windows ends in CR LF.
  writeAll(input.writeEnd, "1hello world\r\n2\x1b[Ax\nlast");
  input.closeWriteEnd();
  PosixTerminal terminal(Codeset::kUtf8, input.readEnd, output.writeEnd);
  EXPECT_EQ(terminal.readKey(), '1');
  EXPECT_EQ(terminal.readLine(), "hello world");
  EXPECT_EQ(terminal.readKey(), '2');
  EXPECT_EQ(terminal.readKey(), kKeyLead);
  EXPECT_EQ(terminal.readKey(), 'H');
  EXPECT_EQ(terminal.readLine(), "x");
  EXPECT_EQ(terminal.readLine(), "last");
  EXPECT_EQ(terminal.readLine(), std::nullopt);
  EXPECT_EQ(terminal.readKey(), std::nullopt);
  EXPECT_EQ(terminal.quitCame(), std::nullopt);
}

TEST(PosixTerminal, EscapeAtTheEndOfPipedInputIsAKey) {
  Pipe input;
  Pipe output;
  writeAll(input.writeEnd, "\x1b");
  input.closeWriteEnd();
  PosixTerminal terminal(Codeset::kUtf8, input.readEnd, output.writeEnd);
  EXPECT_EQ(terminal.readKey(), 27);
  EXPECT_EQ(terminal.readKey(), std::nullopt);
}

TEST(PosixTerminal, AnEscapeWaitsForTheRestOfItsSequenceButNotForEver) {
  // The rest of a cursor key a moment later (a slow link) still makes the key.
  {
    Pipe input;
    Pipe output;
    std::thread typist([&] {
      writeAll(input.writeEnd, "\x1b");
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      writeAll(input.writeEnd, "[A");
    });
    PosixTerminal terminal(Codeset::kUtf8, input.readEnd, output.writeEnd);
    EXPECT_EQ(terminal.readKey(), kKeyLead);
    EXPECT_EQ(terminal.readKey(), 'H');
    typist.join();
  }
  // Escape and then nothing is the Escape key, while the input stays open.
  // Should the terminal wait for ever, what comes long after turns it into a
  // cursor key instead.
  {
    Pipe input;
    Pipe output;
    std::atomic<bool> answered = false;
    writeAll(input.writeEnd, "\x1b");
    std::thread lateTypist([&] {
      for (int waited = 0; waited < 3000 && !answered; waited += 10) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      if (!answered) writeAll(input.writeEnd, "[B");
    });
    PosixTerminal terminal(Codeset::kUtf8, input.readEnd, output.writeEnd);
    EXPECT_EQ(terminal.readKey(), 27);
    answered = true;
    lateTypist.join();
  }
}

TEST(PosixTerminal, OutputWaitsForTheNextReadAndGoesOutAsTheGameWroteIt) {
  Pipe input;
  Pipe output;
  writeAll(input.writeEnd, "k");
  PosixTerminal terminal(Codeset::kUtf8, input.readEnd, output.writeEnd);
  terminal.write("a");
  terminal.clear();
  terminal.write("┌b");
  EXPECT_EQ(output.drain(), "");
  EXPECT_EQ(terminal.readKey(), 'k');
  EXPECT_EQ(output.drain(),
            "a\x1b"
            "c┌─b");
}

TEST(PosixTerminal, OutputToAPipeIsGatheredWhileTheInputIsAlreadyThere) {
  Pipe input;
  Pipe output;
  writeAll(input.writeEnd, "123");
  PosixTerminal terminal(Codeset::kUtf8, input.readEnd, output.writeEnd);
  EXPECT_EQ(terminal.readKey(), '1');  // takes all three keys at once
  terminal.write("one ");
  EXPECT_EQ(terminal.readKey(), '2');
  terminal.write("two ");
  EXPECT_EQ(terminal.readKey(), '3');
  EXPECT_EQ(output.drain(), "");
  terminal.write("three");
  writeAll(input.writeEnd, "4");
  // Nothing is left to read: before the game waits, all of it goes out.
  EXPECT_EQ(terminal.readKey(), '4');
  EXPECT_EQ(output.drain(), "one two three");
}

TEST(PosixTerminal, ACharacterCutBetweenTwoWritesArrivesWhole) {
  Pipe input;
  Pipe output;
  PosixTerminal terminal(Codeset::kUtf8, input.readEnd, output.writeEnd);
  terminal.write("\xE4\xB8");
  terminal.flush();
  EXPECT_EQ(output.drain(), "");
  terminal.write("\xAD");
  terminal.flush();
  EXPECT_EQ(output.drain(), "中");
}

TEST(PosixTerminal, AGbkTerminalGetsGbkAndItsTypedLinesComeBackAsUtf8) {
  Pipe input;
  Pipe output;
  writeAll(input.writeEnd, gbk("金箍棒") + "\n");
  input.closeWriteEnd();
  PosixTerminal terminal(Codeset::kGbk, input.readEnd, output.writeEnd);
  terminal.write("请输入：┏━┓");
  EXPECT_EQ(terminal.readLine(), "金箍棒");
  EXPECT_EQ(output.drain(), gbk("请输入：┏━┓"));
  terminal.restore();
  terminal.write("再见！");
  terminal.flush();
  EXPECT_EQ(output.drain(), gbk("再见！"));
}

TEST(PosixTerminal, APipedLineIsCutAtItsLimitAndTheRestOfItPassedOver) {
  Pipe input;
  Pipe output;
  // Far more than a pipe holds: written while the terminal reads.
  std::thread writer([&] {
    std::string longLine(10 * 1024 * 1024, 'x');
    longLine += "\nnext\n";
    writeAll(input.writeEnd, std::string(LineEditor::kLongestLine, 'y') + "\n");
    writeAll(input.writeEnd, longLine);
    input.closeWriteEnd();
  });
  PosixTerminal terminal(Codeset::kUtf8, input.readEnd, output.writeEnd);
  EXPECT_EQ(terminal.readLine(), std::string(LineEditor::kLongestLine, 'y'));
  EXPECT_EQ(terminal.readLine(), std::string(LineEditor::kLongestLine, 'x'));
  EXPECT_EQ(terminal.readLine(), "next");
  EXPECT_EQ(terminal.readLine(), std::nullopt);
  writer.join();
}

TEST(PosixTerminal, AQuittingSignalEndsThePendingReadAndEveryLaterOne) {
  for (int signal : {SIGHUP, SIGTERM, SIGINT, SIGQUIT}) {
    Pipe input;  // kept open: the read would wait for ever
    Pipe output;
    PosixTerminal terminal(Codeset::kUtf8, input.readEnd, output.writeEnd);
    pid_t parent = getpid();
    pid_t sender = fork();
    if (sender == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      kill(parent, signal);
      _exit(0);
    }
    EXPECT_EQ(terminal.readKey(), std::nullopt) << strsignal(signal);
    EXPECT_EQ(terminal.quitCame(), signal);
    writeAll(input.writeEnd, "more\n");
    EXPECT_EQ(terminal.readLine(), std::nullopt);
    waitpid(sender, nullptr, 0);
  }
}

TEST(PosixTerminal, ASignalThatCameBetweenReadsEndsTheNextRead) {
  Pipe input;
  Pipe output;
  writeAll(input.writeEnd, "abc\n");
  PosixTerminal terminal(Codeset::kUtf8, input.readEnd, output.writeEnd);
  raise(SIGTERM);
  EXPECT_EQ(terminal.readLine(), std::nullopt);
  EXPECT_EQ(terminal.quitCame(), SIGTERM);
}

// A child process whose standard streams are a new pseudo-terminal; the
// test plays the terminal on the other side.
class PtyChild {
 public:
  // A window of `rows` x `columns` (0 x 0: one that tells no size).
  explicit PtyChild(const std::function<int()>& body, unsigned short rows = 0,
                    unsigned short columns = 0) {
    int slave = -1;
    winsize size{.ws_row = rows, .ws_col = columns, .ws_xpixel = 0, .ws_ypixel = 0};
    if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) return;
    tcgetattr(slave, &initial_);
    pid_ = fork();
    if (pid_ == 0) {
      close(master_);
      login_tty(slave);
      rlimit noCore{.rlim_cur = 0, .rlim_max = 0};
      setrlimit(RLIMIT_CORE, &noCore);
      _exit(body());
    }
    close(slave);
  }
  ~PtyChild() {
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }

  // Reads what the child writes until `text` shows after `from`.
  bool waitFor(std::string_view text, size_t from = 0) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (output_.find(text, from) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline || !readSome(100)) return false;
    }
    return true;
  }
  size_t seen() const { return output_.size(); }
  const std::string& output() const { return output_; }
  void send(std::string_view bytes) { writeAll(master_, bytes); }
  // The kernel tells the child with SIGWINCH.
  void resize(unsigned short rows, unsigned short columns) {
    winsize size{.ws_row = rows, .ws_col = columns, .ws_xpixel = 0, .ws_ypixel = 0};
    ioctl(master_, TIOCSWINSZ, &size);
  }
  void hangUp() {
    close(master_);
    master_ = -1;
  }
  termios settings() const {
    termios now{};
    tcgetattr(master_, &now);
    return now;
  }
  const termios& initial() const { return initial_; }
  pid_t pid() const { return pid_; }

  // Waits for the child to stop (true) or end (false).
  bool waitForStop() {
    int status = 0;
    for (int i = 0; i < 1000; ++i) {
      readSome(0);
      pid_t done = waitpid(pid_, &status, WUNTRACED | WNOHANG);
      if (done == pid_) {
        if (WIFSTOPPED(status)) return true;
        reaped_ = true;
        status_ = status;
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  // The child's wait status, once it has ended; what it wrote is all read.
  int status() {
    if (!reaped_) {
      while (waitpid(pid_, &status_, WNOHANG) == 0) readSome(10);
      reaped_ = true;
    }
    if (master_ >= 0) {
      while (readSome(0)) {
      }
    }
    return status_;
  }

 private:
  bool readSome(int waitMs) {
    pollfd poll{.fd = master_, .events = POLLIN, .revents = 0};
    if (::poll(&poll, 1, waitMs) <= 0) return waitMs > 0;
    char buffer[4096];
    ssize_t count = ::read(master_, buffer, sizeof buffer);
    if (count <= 0) return false;  // EIO: the child has closed its side
    output_.append(buffer, static_cast<size_t>(count));
    return true;
  }

  int master_ = -1;
  pid_t pid_ = -1;
  termios initial_{};
  bool reaped_ = false;
  int status_ = 0;
  std::string output_;
};

bool sameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

constexpr std::string_view kProbe = "\x1b[6n";
constexpr std::string_view kNarrowAnswer = "\x1b[1;2R";

int exitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

TEST(PosixTerminal, KeysAndLinesAreReadRawAndTheSettingsComeBackAtTheEnd) {
  PtyChild child([] {
    PosixTerminal terminal(Codeset::kUtf8);
    terminal.write("KEY?");
    std::optional<int> key = terminal.readKey();
    terminal.write("LINE?");
    std::optional<std::string> line = terminal.readLine();
    terminal.restore();
    terminal.write(key == 'x' && line == "ab草" ? "GOOD" : "BAD");
    terminal.flush();
    return 0;
  });
  ASSERT_TRUE(child.waitFor(kProbe));
  child.send(kNarrowAnswer);
  ASSERT_TRUE(child.waitFor("KEY?"));
  termios keys = child.settings();
  EXPECT_EQ(keys.c_lflag & (ICANON | ECHO), 0u);
  EXPECT_EQ(keys.c_iflag & IXON, 0u);
  EXPECT_NE(keys.c_lflag & ISIG, 0u);
  EXPECT_EQ(keys.c_cc[VMIN], 1);
  EXPECT_EQ(keys.c_cc[VTIME], 0);
  child.send("x");
  ASSERT_TRUE(child.waitFor("LINE?"));
  EXPECT_EQ(child.settings().c_lflag & (ICANON | ECHO), 0u);
  // The game echoes, and Backspace takes back a character and its columns.
  size_t prompted = child.seen();
  child.send("abc\x7f草木\x7f\r");
  ASSERT_TRUE(child.waitFor("GOOD", prompted));
  EXPECT_NE(child.output().find("abc\b \b草木\b\b  \b\b\r\n", prompted), std::string::npos);
  EXPECT_EQ(exitCode(child.status()), 0);
  EXPECT_TRUE(sameSettings(child.settings(), child.initial()));
  // The game ran in the alternate screen, left before the last words.
  const std::string& out = child.output();
  EXPECT_EQ(out.rfind("\x1b[?1049h", 0), 0u);
  size_t left = out.find("\x1b[?1049l");
  ASSERT_NE(left, std::string::npos);
  EXPECT_LT(left, out.find("GOOD"));
}

TEST(PosixTerminal, TheProbeAnswerDecidesTheFiller) {
  struct Case {
    Codeset codeset;
    std::string_view answer;  // empty: the terminal does not answer
    bool filler;
  };
  const Case cases[] = {
      {.codeset = Codeset::kUtf8, .answer = "\x1b[1;3R", .filler = false},
      {.codeset = Codeset::kUtf8, .answer = "\x1b[1;2R", .filler = true},
      {.codeset = Codeset::kUtf8, .answer = "", .filler = true},
      // Two ';' make no position report, whatever follows them.
      {.codeset = Codeset::kUtf8, .answer = "\x1b[1;0;3R", .filler = true},
      // A GBK terminal drawn by a UTF-8 one (luit in tmux) gets the filler
      // in GBK; the GBK console, and one that does not say, none.
      {.codeset = Codeset::kGbk, .answer = "\x1b[1;2R", .filler = true},
      {.codeset = Codeset::kGbk, .answer = "\x1b[1;3R", .filler = false},
      {.codeset = Codeset::kGbk, .answer = "", .filler = false},
      {.codeset = Codeset::kGb18030, .answer = "\x1b[1;2R", .filler = true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.answer)));
    Codeset codeset = c.codeset;
    PtyChild child([codeset] {
      PosixTerminal terminal(codeset);
      terminal.write("[┌]");
      terminal.readKey();
      return terminal.ambiguousWide() ? 2 : 1;
    });
    // The probe's character as it is, in the terminal's own codeset.
    bool gbkFamily = c.codeset != Codeset::kUtf8;
    std::string probe = std::string("\x1b[1;1H") + (gbkFamily ? "\xA9\xA4" : "─") + "\x1b[6n";
    ASSERT_TRUE(child.waitFor(probe));
    size_t probed = child.seen();
    child.send(c.answer);
    ASSERT_TRUE(child.waitFor("]", probed));
    std::string shown = child.output().substr(probed);
    std::string expected = c.filler ? "[┌─]" : "[┌]";
    EXPECT_NE(shown.find(gbkFamily ? gbk(expected) : expected), std::string::npos)
        << testing::PrintToString(shown);
    // The probe's character is wiped before the game writes.
    EXPECT_LT(shown.find("\x1b[1;1H\x1b[2K"), shown.find("["));
    child.send("k");
    EXPECT_EQ(exitCode(child.status()), c.filler ? 1 : 2);
  }
}

TEST(PosixTerminal, KeysTypedDuringTheProbeAreKeptForTheGame) {
  PtyChild child([] {
    PosixTerminal terminal(Codeset::kUtf8);
    std::optional<int> first = terminal.readKey();
    std::optional<int> second = terminal.readKey();
    return first == 'z' && second == 'y' ? 0 : 1;
  });
  ASSERT_TRUE(child.waitFor(kProbe));
  child.send("z\x1b[1;3Ry");
  EXPECT_EQ(exitCode(child.status()), 0);
}

TEST(PosixTerminal, AStopGivesTheTerminalBackAndTheContinueRedrawsTheScreen) {
  struct Case {
    std::string_view name;
    bool byKey;  // Ctrl-Z, or a SIGSTOP from outside
  };
  const Case cases[] = {{.name = "Ctrl-Z", .byKey = true}, {.name = "SIGSTOP", .byKey = false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PtyChild child([] {
      PosixTerminal terminal(Codeset::kUtf8);
      terminal.write("old");
      terminal.clear();
      terminal.write("SCREEN");
      std::optional<int> key = terminal.readKey();
      return key.value_or(0);
    });
    ASSERT_TRUE(child.waitFor(kProbe));
    child.send(kNarrowAnswer);
    ASSERT_TRUE(child.waitFor("SCREEN"));
    size_t before = child.seen();
    if (c.byKey) {
      child.send("\x1a");
    } else {
      kill(child.pid(), SIGSTOP);
    }
    ASSERT_TRUE(child.waitForStop());
    if (c.byKey) {
      EXPECT_TRUE(child.waitFor("\x1b[?1049l", before));
      EXPECT_TRUE(sameSettings(child.settings(), child.initial()));
    }
    size_t stopped = child.seen();
    if (c.byKey) {
      // Typed at the shell while the game is stopped: not for the game. The
      // shell's echo shows the terminal has taken it before the game goes on.
      child.send("j");
      ASSERT_TRUE(child.waitFor("j", stopped));
      stopped = child.seen();
    }
    kill(child.pid(), SIGCONT);
    ASSERT_TRUE(child.waitFor("\x1b[H\x1b[2JSCREEN", stopped));
    if (c.byKey) {
      EXPECT_NE(child.output().find("\x1b[?1049h", stopped), std::string::npos);
    }
    EXPECT_EQ(child.settings().c_lflag & (ICANON | ECHO), 0u);
    child.send("k");
    EXPECT_EQ(exitCode(child.status()), 'k');
    EXPECT_TRUE(sameSettings(child.settings(), child.initial()));
  }
}

TEST(PosixTerminal, AResizeRedrawsTheScreen) {
  PtyChild child([] {
    PosixTerminal terminal(Codeset::kUtf8);
    terminal.clear();
    terminal.write("SCREEN");
    return terminal.readKey().value_or(0);
  });
  ASSERT_TRUE(child.waitFor(kProbe));
  child.send(kNarrowAnswer);
  ASSERT_TRUE(child.waitFor("SCREEN"));
  size_t drawn = child.seen();
  child.resize(40, 120);
  EXPECT_TRUE(child.waitFor("\x1b[H\x1b[2JSCREEN", drawn));
  child.send("k");
  EXPECT_EQ(exitCode(child.status()), 'k');
}

TEST(PosixTerminal, AScreenDrawnAgainShowsTheLineBeingTyped) {
  struct Case {
    std::string_view name;
    bool stop;  // Ctrl-Z and back, or a resize
    // A window of a known width takes the X back at its column: the prompt's
    // six and 草木剑's six columns before it; one that tells no size backs over it.
    std::string_view erased;
  };
  const Case cases[] = {
      {.name = "resize", .stop = false, .erased = "剑X\x1b[13G \x1b[13G"},
      {.name = "Ctrl-Z", .stop = true, .erased = "剑X\b \b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PtyChild child([] {
      PosixTerminal terminal(Codeset::kUtf8);
      terminal.clear();
      terminal.write("装备：");
      std::optional<std::string> line = terminal.readLine();
      return line == "草木剑" ? 0 : 1;
    });
    ASSERT_TRUE(child.waitFor(kProbe));
    child.send(kNarrowAnswer);
    ASSERT_TRUE(child.waitFor("装备："));
    child.send("草木");
    ASSERT_TRUE(child.waitFor("装备：草木"));
    size_t typed = child.seen();
    if (c.stop) {
      child.send("\x1a");
      ASSERT_TRUE(child.waitForStop());
      kill(child.pid(), SIGCONT);
    } else {
      child.resize(40, 120);
    }
    ASSERT_TRUE(child.waitFor("\x1b[H\x1b[2J装备：草木", typed));
    // Back in the mode of the read that waits: the game's own echo and editing.
    EXPECT_EQ(child.settings().c_lflag & (ICANON | ECHO), 0u);
    size_t redrawn = child.seen();
    child.send("剑X\x7f\r");
    EXPECT_EQ(exitCode(child.status()), 0);
    EXPECT_NE(child.output().find(c.erased, redrawn), std::string::npos)
        << testing::PrintToString(child.output().substr(redrawn));
  }
}

TEST(PosixTerminal, ALateAndSplitProbeAnswerIsNoKey) {
  PtyChild child([] {
    PosixTerminal terminal(Codeset::kUtf8);
    terminal.write("KEY?");
    std::optional<int> key = terminal.readKey();
    terminal.write("LINE?");
    std::optional<std::string> line = terminal.readLine();
    return key == 'k' && line == "w" ? 0 : 1;
  });
  ASSERT_TRUE(child.waitFor(kProbe));
  ASSERT_TRUE(child.waitFor("KEY?"));  // the probe's wait is over
  child.send("\x1b[");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  child.send("1;");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  child.send("2Rk");
  ASSERT_TRUE(child.waitFor("LINE?"));
  child.send("w\r");
  EXPECT_EQ(exitCode(child.status()), 0);
}

TEST(PosixTerminal, AWindowTooSmallShowsTheSizeNoticeUntilTheScreenFits) {
  PtyChild child(
      [] {
        PosixTerminal terminal(Codeset::kUtf8);
        terminal.clear();
        terminal.write("SCREEN");
        std::optional<int> key = terminal.readKey();
        terminal.clear();
        terminal.write("NEXT");
        return terminal.readKey().value_or(0) + key.value_or(0);
      },
      kScreenRows, kScreenColumns - 1);
  ASSERT_TRUE(child.waitFor(kProbe));
  child.send(kNarrowAnswer);
  ASSERT_TRUE(child.waitFor("请放大窗口"));
  // The window's size and the size the screens need.
  for (int columns : {kScreenColumns - 1, kScreenColumns}) {
    std::string size = "宽" + std::to_string(columns) + " 高" + std::to_string(kScreenRows);
    EXPECT_NE(child.output().find(size), std::string::npos) << size;
  }
  // Exactly the size the screens need: the screen the game is on.
  size_t small = child.seen();
  child.resize(kScreenRows, kScreenColumns);
  ASSERT_TRUE(child.waitFor("\x1b[H\x1b[2JSCREEN", small));
  EXPECT_EQ(child.output().find("请放大窗口", small), std::string::npos);
  // One row short: a key typed under the notice is dropped, unseen as its
  // screen was, and the same screen comes back.
  size_t fits = child.seen();
  child.resize(kScreenRows - 1, kScreenColumns);
  ASSERT_TRUE(child.waitFor("请放大窗口", fits));
  child.send("x");
  size_t noticed = child.seen();
  // By the time the notice is drawn again the key, typed before, has been read.
  child.resize(kScreenRows - 2, kScreenColumns);
  ASSERT_TRUE(child.waitFor("请放大窗口", noticed));
  noticed = child.seen();
  child.resize(kScreenRows + 10, kScreenColumns + 10);
  ASSERT_TRUE(child.waitFor("\x1b[H\x1b[2JSCREEN", noticed));
  child.send("a");
  ASSERT_TRUE(child.waitFor("NEXT", noticed));
  child.send("b");
  EXPECT_EQ(exitCode(child.status()), 'a' + 'b');
}

// How a game that wrote RUNNING and then met `end` ended: on the player's
// own screen, with the settings found at the start.
struct Ending {
  int status = 0;
  std::string output;  // everything from RUNNING on
  bool settingsBack = false;
};

Ending endedBy(void (*end)()) {
  PtyChild child([end] {
    PosixTerminal terminal(Codeset::kUtf8);
    terminal.write("RUNNING");
    terminal.flush();
    end();
    return 0;
  });
  Ending ending;
  if (!child.waitFor(kProbe)) return ending;
  child.send(kNarrowAnswer);
  if (!child.waitFor("RUNNING")) return ending;
  ending.status = child.status();
  ending.output = child.output().substr(child.output().find("RUNNING"));
  ending.settingsBack = sameSettings(child.settings(), child.initial());
  return ending;
}

TEST(PosixTerminal, ACrashPutsTheTerminalBackBeforeTheProcessEnds) {
  struct Case {
    int signal;
    void (*crash)();
  };
  const Case cases[] = {
      {.signal = SIGABRT, .crash = [] { std::abort(); }},
      {.signal = SIGSEGV, .crash = [] { raise(SIGSEGV); }},
      {.signal = SIGBUS, .crash = [] { raise(SIGBUS); }},
      {.signal = SIGFPE, .crash = [] { raise(SIGFPE); }},
      {.signal = SIGILL, .crash = [] { raise(SIGILL); }},
      {.signal = SIGTRAP, .crash = [] { raise(SIGTRAP); }},
      {.signal = SIGSYS, .crash = [] { raise(SIGSYS); }},
      {.signal = SIGXCPU, .crash = [] { raise(SIGXCPU); }},
      {.signal = SIGXFSZ, .crash = [] { raise(SIGXFSZ); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(strsignal(c.signal));
    Ending ending = endedBy(c.crash);
    ASSERT_TRUE(WIFSIGNALED(ending.status));
    EXPECT_EQ(WTERMSIG(ending.status), c.signal);
    EXPECT_TRUE(ending.settingsBack);
    EXPECT_NE(ending.output.find("\x1b[?1049l"), std::string::npos);
  }
}

[[noreturn]] void throwOutOfMemory() { throw std::bad_alloc(); }
// As out of main: nothing catches it on the way.
void throwUncaught() noexcept { throwOutOfMemory(); }

TEST(PosixTerminal, AnUncaughtExceptionIsReportedOnThePlayersOwnScreen) {
  Ending ending = endedBy(throwUncaught);
  ASSERT_TRUE(WIFSIGNALED(ending.status));
  EXPECT_EQ(WTERMSIG(ending.status), SIGABRT);
  EXPECT_TRUE(ending.settingsBack);
  size_t left = ending.output.find("\x1b[?1049l");
  size_t message = ending.output.find("bad_alloc");
  ASSERT_NE(left, std::string::npos);
  ASSERT_NE(message, std::string::npos);
  EXPECT_LT(left, message);
}

TEST(PosixTerminal, SignalsThatAreNoCrashEndTheRunAsATerminateDoes) {
  for (int signal : {SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGPIPE}) {
    SCOPED_TRACE(strsignal(signal));
    PtyChild child([] {
      PosixTerminal terminal(Codeset::kUtf8);
      terminal.write("KEY?");
      std::optional<int> key = terminal.readKey();
      if (key) return 1;
      return terminal.quitCame().value_or(0);
    });
    ASSERT_TRUE(child.waitFor(kProbe));
    child.send(kNarrowAnswer);
    ASSERT_TRUE(child.waitFor("KEY?"));
    kill(child.pid(), signal);
    EXPECT_EQ(exitCode(child.status()), signal);
    EXPECT_TRUE(sameSettings(child.settings(), child.initial()));
  }
}

TEST(PosixTerminal, ABrokenPipeKeepsItsDefaultWhenNeitherEndIsATerminal) {
  Pipe input;
  Pipe output;
  PosixTerminal terminal(Codeset::kUtf8, input.readEnd, output.writeEnd);
  struct sigaction action {};
  sigaction(SIGPIPE, nullptr, &action);
  EXPECT_EQ(action.sa_handler, SIG_DFL);
}

TEST(PosixTerminal, AHungUpTerminalEndsTheInput) {
  PtyChild child([] {
    PosixTerminal terminal(Codeset::kUtf8);
    terminal.write("KEY?");
    return terminal.readKey().has_value() ? 1 : 0;
  });
  ASSERT_TRUE(child.waitFor(kProbe));
  child.send(kNarrowAnswer);
  ASSERT_TRUE(child.waitFor("KEY?"));
  child.hangUp();
  EXPECT_EQ(exitCode(child.status()), 0);
}

TEST(PosixTerminal, AHangupThatComesAfterTheTerminalWentAwayDoesNotCutTheLastWordsShort) {
  PtyChild child([] {
    // The hangup is held back until the terminal is given back, as when the
    // shell passes it on only after the game has found its input gone.
    sigset_t hangup;
    sigemptyset(&hangup);
    sigaddset(&hangup, SIGHUP);
    sigprocmask(SIG_BLOCK, &hangup, nullptr);
    PosixTerminal terminal(Codeset::kUtf8);
    terminal.write("KEY?");
    if (terminal.readKey()) return 1;
    terminal.restore();
    sigprocmask(SIG_UNBLOCK, &hangup, nullptr);
    return 42;  // the game's last words, and its exit status
  });
  ASSERT_TRUE(child.waitFor(kProbe));
  child.send(kNarrowAnswer);
  ASSERT_TRUE(child.waitFor("KEY?"));
  child.hangUp();
  int status = child.status();
  EXPECT_FALSE(WIFSIGNALED(status)) << strsignal(WTERMSIG(status));
  EXPECT_EQ(exitCode(status), 42);
}

}  // namespace
