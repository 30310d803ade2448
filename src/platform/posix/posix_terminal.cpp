#include "platform/posix/posix_terminal.h"

#include <poll.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>

#include "platform/piped_line.h"
#include "platform/screen_sequences.h"
#include "platform/size_notice.h"
#include "text/utf8.h"

namespace {

// How long the terminal may take to answer the width probe.
constexpr int kProbeWaitMs = 200;
// Output to a pipe or a file is gathered up to this much while input waits.
constexpr size_t kGatheredOutput = 64 * 1024;
// A resize is drawn once no other came for this long.
constexpr int kResizeSettleMs = 100;
// Once the run must end, output that is not taken within this long is given
// up, and written in pieces small enough to go out whole once there is room.
constexpr int kLastWordsWaitMs = 200;
constexpr size_t kLastWordsPiece = 512;

long long nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Takes the answer to a cursor position request (ESC [ row ; column R) out
// of `bytes` and gives its column.
std::optional<int> takePositionReport(std::string& bytes) {
  for (size_t start = bytes.find("\x1b["); start != std::string::npos;
       start = bytes.find("\x1b[", start + 1)) {
    size_t pos = start + 2;
    int numbers[2] = {0, 0};
    int index = 0;
    bool digits = false;
    for (; pos < bytes.size(); ++pos) {
      char c = bytes[pos];
      if (c >= '0' && c <= '9' && numbers[index] < 10000) {
        numbers[index] = numbers[index] * 10 + (c - '0');
        digits = true;
      } else if (c == ';' && index == 0 && digits) {
        index = 1;
        digits = false;
      } else {
        break;
      }
    }
    if (pos < bytes.size() && bytes[pos] == 'R' && index == 1 && digits) {
      bytes.erase(start, pos + 1 - start);
      return numbers[1];
    }
  }
  return std::nullopt;
}

}  // namespace

PosixTerminal::PosixTerminal(Codeset codeset, int inputFd, int outputFd)
    : inputFd_(inputFd),
      outputFd_(outputFd),
      inputTty_(isatty(inputFd) != 0),
      outputTty_(isatty(outputFd) != 0),
      encoding_(codeset),
      decoder_(encoding_.codeset()),
      editor_([this](std::string_view character) { return encoding_.shape(character); }) {
  termios settings{};
  if (inputTty_ && tcgetattr(inputFd_, &settings) == 0) original_ = settings;
  signals_.emplace(outputTty_ || inputTty_);
  signals_->armCrashRestore(outputFd_, outputTty_ ? kLeaveScreen : "", inputFd_,
                            original_ ? &*original_ : nullptr);
  if (outputTty_) {
    writeAll(outputFd_, kEnterScreen);
    inAlternateScreen_ = true;
  }
  enterKeyMode();
  if (inputTty_ && outputTty_) probeAmbiguousWidth();
  winsize size{};
  if (measureWindow(size)) redraw();
}

PosixTerminal::~PosixTerminal() { restore(); }

void PosixTerminal::probeAmbiguousWidth() {
  // An ambiguous character at a known place, then the terminal is asked
  // where the cursor went: column 3 means it drew the character two wide.
  // The character goes out as it is, in the terminal's codeset (A9 A4 in
  // GBK): the encoder would add the very filler in question.
  std::string_view probe = encoding_.codeset() == Codeset::kUtf8 ? "─" : "\xA9\xA4";
  writeAll(outputFd_, "\x1b[1;1H");
  writeAll(outputFd_, probe);
  writeAll(outputFd_, "\x1b[6n");
  std::string received;
  std::optional<int> column;
  long long deadline = nowMs() + kProbeWaitMs;
  for (long long left = kProbeWaitMs; !column && left > 0; left = deadline - nowMs()) {
    Readiness readiness = signals_->waitReadable(inputFd_, static_cast<int>(left));
    if (readiness == Readiness::kTimeout) break;
    if (readiness == Readiness::kSignal) {
      // Kept for the first read to act on; the probe only needs a moment.
      deferred_.add(signals_->take());
      continue;
    }
    char buffer[256];
    ssize_t count = ::read(inputFd_, buffer, sizeof buffer);
    if (count <= 0) {
      if (count < 0 && errno == EINTR) continue;
      break;
    }
    received.append(buffer, static_cast<size_t>(count));
    column = takePositionReport(received);
  }
  writeAll(outputFd_, "\x1b[1;1H\x1b[2K");
  // Whatever else came meanwhile was typed ahead for the game.
  input_ += received;
  // No answer, or none that tells, leaves the codeset's own guess.
  if (column == 2 || column == 3) encoding_.setAmbiguousWide(column == 3);
  // An answer that comes later is still no key.
  if (!column) decoder_.expectPositionReport();
}

void PosixTerminal::enterKeyMode() {
  if (!original_ || keyMode_ || restored_) return;
  termios settings = *original_;
  settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON);
  settings.c_iflag &= ~static_cast<tcflag_t>(IXON);
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  tcsetattr(inputFd_, TCSANOW, &settings);
  keyMode_ = true;
}

std::string_view PosixTerminal::clearSequence() const {
  return outputTty_ ? kClearScreen : kResetTerminal;
}

void PosixTerminal::write(std::string_view text) {
  if (!pending_.empty()) {
    if (outputTty_) noteRow(text);
    pending_ += text;
    return encodePending();
  }
  // Encoded at once, without a copy first; only a character cut short at
  // the end waits for the rest of its bytes.
  size_t complete = completeUtf8Length(text);
  size_t from = out_.size();
  encoding_.encodeTo(text.substr(0, complete), out_);
  if (outputTty_) {
    screen_.append(out_, from);
    noteRow(text);
  }
  if (complete < text.size()) pending_.assign(text.substr(complete));
}

void PosixTerminal::noteRow(std::string_view text) {
  size_t end = text.rfind('\n');
  if (end == std::string_view::npos) {
    row_ += text;
  } else {
    row_.assign(text.substr(end + 1));
  }
}

void PosixTerminal::encodePending() {
  if (pending_.empty()) return;
  size_t complete = completeUtf8Length(pending_);
  if (complete == 0) return;
  size_t from = out_.size();
  encoding_.encodeTo(std::string_view(pending_).substr(0, complete), out_);
  pending_.erase(0, complete);
  // Only a terminal is ever drawn again.
  if (outputTty_) screen_.append(out_, from);
}

void PosixTerminal::writeOut() {
  // A window too small shows the size notice alone; the screen waits in
  // screen_ for a window it fits.
  if (!windowTooSmall_ || restored_) writeAll(outputFd_, out_);
  out_.clear();
}

bool PosixTerminal::measureWindow(winsize& size) {
  bool measured = outputTty_ && ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0;
  windowColumns_ = measured ? size.ws_col : 0;
  windowTooSmall_ = measured && !windowFits(size.ws_col, size.ws_row);
  return windowTooSmall_;
}

void PosixTerminal::clear() {
  encodePending();
  pending_.clear();  // a character cut short by the clear is dropped with its screen
  out_ += clearSequence();
  screen_.clear();
  row_.clear();
}

void PosixTerminal::flush() {
  encodePending();
  writeOut();
}

void PosixTerminal::writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    if (fd == outputFd_ && outputGivenUp_) return;
    bool ending = quitSignal_ != 0 || (signals_ && signals_->quitCame() != 0);
    if (ending) {
      // A blocked pipe or a stalled terminal must not keep the game from
      // being saved and ended before whoever stops it loses patience.
      pollfd poll{.fd = fd, .events = POLLOUT, .revents = 0};
      if (::poll(&poll, 1, kLastWordsWaitMs) <= 0 || (poll.revents & POLLOUT) == 0) {
        if (fd == outputFd_) outputGivenUp_ = true;
        return;
      }
    }
    size_t piece = ending ? std::min(bytes.size(), kLastWordsPiece) : bytes.size();
    ssize_t written = ::write(fd, bytes.data(), piece);
    if (written > 0) {
      bytes.remove_prefix(static_cast<size_t>(written));
    } else if (written < 0 && errno == EAGAIN) {
      pollfd poll{.fd = fd, .events = POLLOUT, .revents = 0};
      ::poll(&poll, 1, -1);
    } else if (written < 0 && errno != EINTR) {
      return;  // the terminal is gone; the next read will tell
    }
  }
}

void PosixTerminal::writeError(std::string_view text) {
  writeAll(STDERR_FILENO, encoding_.encode(text));
}

std::optional<int> PosixTerminal::quitSignal() const {
  if (quitSignal_ == 0) return std::nullopt;
  return quitSignal_;
}

void PosixTerminal::handleSignals() {
  if (!signals_) return;
  SignalEvents events = deferred_;
  deferred_ = {};
  events.add(signals_->take());
  if (events.quit != 0 && quitSignal_ == 0) quitSignal_ = events.quit;
  if (quitSignal_ != 0) return;
  if (events.stop) {
    suspend();
    events.resumed = true;  // whatever continue came with it is this one
    SignalEvents later = signals_->take();
    if (later.quit != 0) quitSignal_ = later.quit;
    events.resized = events.resized || later.resized;
  }
  if (events.resumed) resume();
  if (events.resized && outputTty_) redrawAtMs_ = nowMs() + kResizeSettleMs;
}

void PosixTerminal::suspend() {
  if (inAlternateScreen_) {
    writeAll(outputFd_, kLeaveScreen);
    inAlternateScreen_ = false;
  }
  if (original_) {
    tcsetattr(inputFd_, TCSANOW, &*original_);
    keyMode_ = false;
  }
  raise(SIGSTOP);
}

void PosixTerminal::resume() {
  if (outputTty_ && !inAlternateScreen_) {
    out_ += kEnterScreen;
    inAlternateScreen_ = true;
  }
  if (original_) {
    // The shell may have changed the settings meanwhile; and what was typed
    // while the game was stopped was not meant for it.
    keyMode_ = false;
    enterKeyMode();
    tcflush(inputFd_, TCIFLUSH);
    input_.clear();
    inputPosition_ = 0;
    decoder_.reset();
  }
  redraw();
}

void PosixTerminal::redraw() {
  redrawAtMs_ = -1;
  if (!outputTty_) return;
  out_ += clearSequence();
  winsize size{};
  if (measureWindow(size)) {
    encoding_.encodeTo(sizeNotice(size.ws_col, size.ws_row), out_);
  } else {
    out_ += screen_;
    // The row may wrap elsewhere in a window of another width.
    editor_.place(row_, windowColumns_);
    encoding_.encodeTo(editor_.text(), out_);
  }
  writeAll(outputFd_, out_);
  out_.clear();
}

PosixTerminal::Fill PosixTerminal::fillInput(int timeoutMs) {
  long long deadline = timeoutMs < 0 ? -1 : nowMs() + timeoutMs;
  for (;;) {
    handleSignals();
    if (quitSignal_ != 0 || inputEnded_) return Fill::kEnd;
    long long now = nowMs();
    if (redrawAtMs_ >= 0 && now >= redrawAtMs_) {
      redraw();
      continue;
    }
    if (deadline >= 0 && now >= deadline) return Fill::kTimeout;
    long long wait = -1;
    if (deadline >= 0) wait = deadline - now;
    if (redrawAtMs_ >= 0 && (wait < 0 || redrawAtMs_ - now < wait)) wait = redrawAtMs_ - now;
    if (signals_->waitReadable(inputFd_, static_cast<int>(wait)) != Readiness::kReadable) continue;
    char buffer[4096];
    ssize_t count = ::read(inputFd_, buffer, sizeof buffer);
    if (count > 0) {
      if (inputPosition_ == input_.size()) {
        input_.clear();
        inputPosition_ = 0;
      }
      input_.append(buffer, static_cast<size_t>(count));
      return Fill::kInput;
    }
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    inputEnded_ = true;  // end of input, or the terminal is gone (EIO)
  }
}

void PosixTerminal::flushBeforeRead() {
  // A terminal shows every screen before the next key is read. Output to a
  // pipe or a file is nobody's screen: as stdio does, it is gathered while
  // the input is already there to be read, and written once it is large or
  // the game would have to wait.
  if (!outputTty_ && inputPosition_ < input_.size() && out_.size() < kGatheredOutput) return;
  flush();
}

std::optional<int> PosixTerminal::readKey() {
  // The settings first: once the prompt shows, the key may come.
  enterKeyMode();
  flushBeforeRead();
  if (restored_) return std::nullopt;
  handleSignals();
  if (quitSignal_ != 0) return std::nullopt;
  for (;;) {
    if (std::optional<int> key = decoder_.next()) {
      if (droppingKeys()) continue;
      return key;
    }
    if (feedDecoder() == Fill::kEnd) {
      if (quitSignal_ != 0) return std::nullopt;
      decoder_.timeoutElapsed();
      std::optional<int> key = decoder_.next();
      return droppingKeys() ? std::nullopt : key;
    }
  }
}

bool PosixTerminal::droppingKeys() const {
  // Keys pressed while the size notice shows were meant for no screen the
  // player could see. The quitting keys are signals and still work.
  return windowTooSmall_ && inputTty_;
}

PosixTerminal::Fill PosixTerminal::feedDecoder() {
  if (inputPosition_ < input_.size()) {
    decoder_.feed(static_cast<unsigned char>(input_[inputPosition_++]));
    return Fill::kInput;
  }
  flush();
  Fill fill = fillInput(decoder_.waiting() ? KeyDecoder::kEscapeWaitMs : -1);
  if (fill == Fill::kTimeout) decoder_.timeoutElapsed();
  return fill;
}

std::optional<std::string> PosixTerminal::readLine() {
  enterKeyMode();
  flushBeforeRead();
  if (restored_) return std::nullopt;
  handleSignals();
  if (quitSignal_ != 0) return std::nullopt;
  return inputTty_ ? readTypedLine() : readPipedLine();
}

void PosixTerminal::echo(std::string_view utf8) {
  if (utf8.empty()) return;
  // Piped output is nobody's screen: the echo goes to the terminal the
  // keys come from.
  if (outputTty_) {
    encoding_.encodeTo(utf8, out_);
  } else {
    writeAll(inputFd_, encoding_.encode(utf8));
  }
}

std::optional<std::string> PosixTerminal::readTypedLine() {
  // The line starts after what its row shows, the prompt.
  editor_.place(row_, windowColumns_);
  for (;;) {
    if (std::optional<std::string> typed = decoder_.nextCharacter()) {
      if (droppingKeys() && *typed != "\x04") continue;  // Ctrl-D still ends the input
      LineEditor::Step step = editor_.type(encoding_.decode(*typed));
      echo(step.echo);
      if (step.endOfInput) {
        inputEnded_ = true;
        return std::nullopt;
      }
      if (step.line) {
        // The echoed line is part of the screen, for a redraw.
        if (outputTty_) {
          screen_ += encoding_.encode(*step.line + "\n");
          row_.clear();
        }
        return step.line;
      }
      continue;
    }
    if (feedDecoder() == Fill::kEnd) return std::nullopt;
  }
}

std::optional<std::string> PosixTerminal::readPipedLine() {
  PipedLine line;
  while (!line.take(input_, inputPosition_)) {
    flush();
    if (fillInput(-1) == Fill::kEnd) {
      if (quitSignal_ != 0 || !line.begun()) return std::nullopt;
      break;
    }
  }
  return encoding_.decode(line.finish());
}

void PosixTerminal::restore() {
  if (restored_) return;
  flush();
  if (signals_) {
    SignalEvents events = deferred_;
    events.add(signals_->take());
    if (events.quit != 0 && quitSignal_ == 0) quitSignal_ = events.quit;
    signals_->disarmCrashRestore();
  }
  if (inAlternateScreen_) {
    writeAll(outputFd_, kLeaveScreen);
    inAlternateScreen_ = false;
  }
  if (original_) tcsetattr(inputFd_, TCSANOW, &*original_);
  keyMode_ = false;
  restored_ = true;
  signals_.reset();
  // A terminal that went away ends the input at once, and its hangup signal
  // may come only after this: with nothing left to stop, it must not cut
  // the last words short.
  if (inputTty_ && inputEnded_) std::signal(SIGHUP, SIG_IGN);
}
