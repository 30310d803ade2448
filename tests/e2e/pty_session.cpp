/*
 * Runs the game as a child on a pseudo-terminal and keeps a libvterm screen of what it draws, so
 * that tests can type, wait and read cells. Output comes in through pump alone, which logs the raw
 * bytes, decodes them and feeds the screen; the waits, settle and a blocked type all call it. The
 * row, column and colour readers only look at the screen as it stands, so a test must wait or
 * settle before it reads. The child's exit status is collected once and kept, and the destructor
 * relies on that.
 */
#include "pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "text/utf8.h"

namespace {

// libvterm calls this from inside vterm_input_write, so answers go out while pump is drawing.
// `user` points at the session's master_, which ties the callback to that object's address.
void answerTerminalQueries(const char* bytes, size_t length, void* user) {
  // What the terminal says back (the cursor position report) goes to the game.
  int master = *static_cast<int*>(user);
  while (length > 0) {
    ssize_t written = ::write(master, bytes, length);
    if (written <= 0) return;
    bytes += written;
    length -= static_cast<size_t>(written);
  }
}

}  // namespace

PtySession::PtySession(Options options) : rows_(options.rows), columns_(options.columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows_);
  size.ws_col = static_cast<unsigned short>(columns_);
  // The size is given at the fork, so the game finds the right window from its first query and
  // needs no SIGWINCH.
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  if (pid_ == 0) {
    setenv("LANG", options.locale.c_str(), 1);
    setenv("LC_ALL", options.locale.c_str(), 1);
    setenv("TERM", options.term.c_str(), 1);
    setenv("XDG_DATA_HOME", options.dataHome.c_str(), 1);
    // Set last, so an entry here overrides the locale, TERM or data folder above.
    for (const auto& [name, value] : options.environment) setenv(name.c_str(), value.c_str(), 1);
    if (options.output >= 0) dup2(options.output, STDOUT_FILENO);
    std::vector<char*> argv{const_cast<char*>(DUQITAN_BINARY)};
    for (std::string& argument : options.arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execv(DUQITAN_BINARY, argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and buffers copied from the
    // test process, and waitForExit then reports 127.
    _exit(127);
  }
  // With a blocking master, type could hang on a full input queue while the game itself hangs on
  // output nobody reads.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  if (options.gbkTerminal) gbk_ = openGbkCodec();
  vterm_ = vterm_new(rows_, columns_);
  vterm_set_utf8(vterm_, 1);
  vterm_output_set_callback(vterm_, answerTerminalQueries, &master_);
  screen_ = vterm_obtain_screen(vterm_);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

PtySession::~PtySession() {
  // A known exit status means the child is already reaped, and its pid may by now belong to
  // another process.
  if (!exitStatus_) {
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  ::close(master_);
  vterm_free(vterm_);
}

bool PtySession::pump(std::chrono::milliseconds wait) {
  pollfd fd{master_, POLLIN, 0};
  if (::poll(&fd, 1, static_cast<int>(wait.count())) <= 0) return false;
  char buffer[65536];
  ssize_t got = ::read(master_, buffer, sizeof buffer);
  if (got <= 0) return false;
  // libvterm takes a character cut between two reads for two broken ones, so
  // the cut end waits for the rest.
  received_.append(buffer, static_cast<size_t>(got));
  pending_.append(buffer, static_cast<size_t>(got));
  if (gbk_) {
    // The lead byte of a GBK character cut between two reads waits for its trail.
    size_t whole = 0;
    // Steps whole characters from the front, since a trail byte can look like a lead. For 41 B2,
    // `whole` stops at 1 and B2 stays pending.
    for (size_t at = 0; at < pending_.size();) {
      size_t length = static_cast<unsigned char>(pending_[at]) >= 0x81 ? 2 : 1;
      if (at + length > pending_.size()) break;
      at += length;
      whole = at;
    }
    std::string drawn =
        *gbk_->toUtf8(std::string_view(pending_).substr(0, whole), GbkPolicy::kReplacing);
    vterm_input_write(vterm_, drawn.data(), drawn.size());
    pending_.erase(0, whole);
    return true;
  }
  size_t whole = pending_.size();
  // Looks back for the lead byte of the last character, at most three bytes, as a cut four-byte
  // one leaves no more. After E8 8D it finds E8 at back = 2, which needs 3 bytes, so both wait;
  // once 89 has come, 3 > 3 fails and all is drawn.
  for (size_t back = 1; back <= 3 && back <= pending_.size(); ++back) {
    unsigned char c = static_cast<unsigned char>(pending_[pending_.size() - back]);
    if ((c & 0xC0) == 0x80) continue;
    if (c >= 0xC0) {
      size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
      if (length > back) whole = pending_.size() - back;
    }
    break;
  }
  vterm_input_write(vterm_, pending_.data(), whole);
  pending_.erase(0, whole);
  return true;
}

void PtySession::resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  vterm_set_size(vterm_, rows, columns);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(master_, TIOCSWINSZ, &size);
}

void PtySession::type(std::string_view text) {
  std::string converted;
  if (gbk_) converted = *gbk_->toGbk(text, GbkPolicy::kReplacing);
  std::string_view bytes = gbk_ ? std::string_view(converted) : text;
  while (!bytes.empty()) {
    ssize_t written = ::write(master_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EAGAIN) {
        // The queue is full: reading output lets a game blocked on its own drawing go on and take
        // its input.
        pump(10ms);
        continue;
      }
      return;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

bool PtySession::waitUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline) {
  auto end = std::chrono::steady_clock::now() + deadline;
  while (!done()) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left <= 0ms) return false;
    // Short steps, so that `done` is asked again even when the game is silent: 120 ms left gives
    // waits of at most 50, 50 and 20.
    pump(std::min(left, 50ms));
  }
  return true;
}

bool PtySession::waitForText(std::string_view text, std::chrono::milliseconds deadline) {
  return waitUntil([&] { return rowOf(text).has_value(); }, deadline);
}

void PtySession::settle(std::chrono::milliseconds quiet) {
  while (pump(quiet)) {
  }
}

std::string PtySession::row(int r) const { return screenRow(screen_, r, columns_); }

std::string screenRow(VTermScreen* screen, int r, int columns) {
  std::string text;
  for (int c = 0; c < columns;) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen, VTermPos{r, c}, &cell);
    if (cell.chars[0] == 0) {
      text += ' ';
    } else {
      for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
        appendUtf8(text, cell.chars[i]);
      }
    }
    // A wide character takes two columns, and its second cell is skipped. The fallback of 1 keeps
    // the loop moving.
    c += cell.width > 0 ? cell.width : 1;
  }
  size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string{} : text.substr(0, end + 1);
}

std::string PtySession::screenText() const {
  std::string text;
  for (int r = 0; r < rows_; ++r) text += row(r) + "\n";
  return text;
}

std::optional<int> PtySession::columnOf(int r, std::string_view text) const {
  return findColumn(r, text, false);
}

std::optional<int> PtySession::lastColumnOf(int r, std::string_view text) const {
  return findColumn(r, text, true);
}

std::optional<int> PtySession::findColumn(int r, std::string_view text, bool last) const {
  // Walk the cells so that the answer is a terminal column, not a byte offset.
  std::string line;
  std::vector<int> columnOfByte;
  for (int c = 0; c < columns_;) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{r, c}, &cell);
    std::string chars;
    if (cell.chars[0] == 0) {
      chars = " ";
    } else {
      for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
        appendUtf8(chars, cell.chars[i]);
      }
    }
    line += chars;
    // One entry for each byte, holding its cell's column. "A草B" gives 0 1 1 1 3, so "B", found at
    // byte 4, is in column 3.
    columnOfByte.insert(columnOfByte.end(), chars.size(), c);
    c += cell.width > 0 ? cell.width : 1;
  }
  size_t at = last ? line.rfind(text) : line.find(text);
  if (at == std::string::npos) return std::nullopt;
  return columnOfByte[at];
}

std::optional<int> PtySession::rowOf(std::string_view text) const {
  for (int r = 0; r < rows_; ++r) {
    // Rows are searched one by one without their end blanks, so text wrapped over two rows, or
    // ending in blanks the row lacks, is not found.
    if (row(r).find(text) != std::string::npos) return r;
  }
  return std::nullopt;
}

int PtySession::foregroundAt(int r, int c) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{r, c}, &cell);
  // An RGB colour has no palette index and gives -1 too.
  if (VTERM_COLOR_IS_DEFAULT_FG(&cell.fg) || !VTERM_COLOR_IS_INDEXED(&cell.fg)) return -1;
  return cell.fg.indexed.idx;
}

void PtySession::signal(int number) { ::kill(pid_, number); }

std::optional<int> PtySession::waitForExit(std::chrono::milliseconds deadline) {
  if (exitStatus_) return exitStatus_;
  auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    int status = 0;
    pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      // The last output may still lie in the terminal after the exit; it is drawn before a test
      // reads the final screen.
      settle(20ms);
      return exitStatus_;
    }
    if (std::chrono::steady_clock::now() >= end) return std::nullopt;
    pump(20ms);
  }
}

bool PtySession::waitForStop(std::chrono::milliseconds deadline) {
  auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    int status = 0;
    // WUNTRACED makes waitpid report a stop as well as an end. A stopped child is not reaped, so
    // exitStatus_ stays empty and the destructor still kills it.
    if (::waitpid(pid_, &status, WNOHANG | WUNTRACED) == pid_ && WIFSTOPPED(status)) {
      settle(50ms);
      return true;
    }
    if (std::chrono::steady_clock::now() >= end) return false;
    pump(20ms);
  }
}

termios PtySession::terminalSettings() const {
  termios settings{};
  tcgetattr(master_, &settings);
  return settings;
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "duqitan-e2e-XXXXXX").string();
  // mkdtemp writes the real name over the X's in place, so `pattern` then holds the folder's path.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload reports failure without throwing, which would end the process from a
  // destructor.
  std::filesystem::remove_all(path_, ignored);
}
