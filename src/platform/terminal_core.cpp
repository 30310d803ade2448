#include "platform/terminal_core.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include "console/screen_size.h"
#include "console/size_notice.h"
#include "platform/asciicast.h"
#include "platform/screen_sequences.h"

namespace {

// How long the terminal may take to answer the width probe.
constexpr int kProbeWaitMs = 200;
// Output to a pipe or a file is gathered up to this much while input waits.
constexpr size_t kGatheredOutput = 64 * 1024;
// A resize is drawn once no other came for this long.
constexpr int kResizeSettleMs = 100;
// How long a terminal asked to grow the window may take to do it.
constexpr int kGrowWaitMs = 200;

long long nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

TerminalCore::TerminalCore(std::unique_ptr<TerminalPort> port, Recording* recording, Script script)
    : port_(std::move(port)),
      recording_(recording),
      script_(script),
      output_(port_->shape().output),
      input_(port_->shape().input),
      decoder_(port_->shape().input),
      editor_(shaper()) {
  if (shape().alternateScreen) send(kEnterScreen);
  port_->rawMode(true);
  if (shape().widthProbe) probeAmbiguousWidth();
  if (std::optional<WindowSize> small = measureWindow()) {
    askToGrow(*small);
    if (windowTooSmall_) redraw();
  }
}

TerminalCore::~TerminalCore() {
  restore();
  flush();
}

void TerminalCore::probeAmbiguousWidth() {
  // An ambiguous character at a known place, then the terminal is asked
  // where the cursor went: column 3 means it drew the character two wide.
  // The character goes out as it is, in the terminal's codeset (A9 A4 in
  // GBK): the encoder would add the very filler in question.
  // A question to the terminal, no part of any screen: not recorded, and
  // a player replaying it would only be asked it again.
  port_->write("\x1b[1;1H");
  port_->write(output_.codeset() == Codeset::kUtf8 ? "─" : "\xA9\xA4");
  std::optional<int> column = port_->cursorColumn();
  if (!column) {
    // Owed from now on: however late and cut up the answer comes, it is no key.
    decoder_.expectPositionReport();
    port_->write("\x1b[6n");
    long long deadline = nowMs() + kProbeWaitMs;
    for (long long left = kProbeWaitMs; !column && left > 0; left = deadline - nowMs()) {
      // What else comes meanwhile is typed ahead for the game: its keys wait
      // in the decoder.
      std::string received;
      TerminalPort::Wait wait = port_->waitInput(received, static_cast<int>(left));
      if (wait == TerminalPort::Wait::kTimeout || wait == TerminalPort::Wait::kEnd) break;
      // Kept for the first read to act on; the probe only needs a moment.
      if (wait == TerminalPort::Wait::kEvent) deferred_.add(port_->takeEvents());
      decoder_.feed(received);
      column = decoder_.takeReportedColumn();
    }
  }
  port_->write("\x1b[1;1H\x1b[2K");
  // No answer, or none that tells, leaves the codeset's own guess.
  if (column == 2 || column == 3) output_.setAmbiguousWide(column == 3);
}

void TerminalCore::askToGrow(WindowSize size) {
  // Once, at the start: xterm-style terminals may make the window as large
  // as the game needs (never smaller in either direction). A request to the
  // terminal, no part of any screen, so not recorded.
  port_->write("\x1b[8;" + std::to_string(std::max(size.rows, kScreenRows)) + ";" +
               std::to_string(std::max(size.columns, kScreenColumns)) + "t");
  long long deadline = nowMs() + kGrowWaitMs;
  for (long long left = kGrowWaitMs; windowTooSmall_ && left > 0; left = deadline - nowMs()) {
    // Keys typed meanwhile wait in the decoder, other events for the first read.
    std::string received;
    TerminalPort::Wait wait = port_->waitInput(received, static_cast<int>(left));
    if (wait == TerminalPort::Wait::kTimeout || wait == TerminalPort::Wait::kEnd) break;
    if (wait == TerminalPort::Wait::kEvent) {
      PortEvents events = port_->takeEvents();
      if (events.resized) measureWindow();
      events.resized = false;  // measured here
      deferred_.add(events);
    }
    decoder_.feed(received);
  }
}

void TerminalCore::send(std::string_view bytes) { send(bytes, bytes); }

void TerminalCore::send(std::string_view bytes, std::string_view recorded) {
  port_->write(bytes);
  if (!recording_) return;
  recording_->output(output_.codeset() == Codeset::kUtf8 ? std::string(recorded)
                                                         : output_.decode(recorded));
}

void TerminalCore::put(std::string_view bytes) {
  encodeWritten();
  out_ += bytes;
  if (recording_) recorded_ += bytes;
}

void TerminalCore::putTyped(std::string_view utf8, std::string& out, std::string& recorded) {
  encodeWritten();
  output_.encodeTo(utf8, out);
  if (recording_) {
    output_.encodeTo(maskTyped(utf8, shaper()), recorded);
  }
}

void TerminalCore::sendOut() {
  if (!out_.empty()) send(out_, recorded_);
  out_.clear();
  recorded_.clear();
}

void TerminalCore::write(std::string_view text) { written_ += text; }

void TerminalCore::encodeWritten() {
  // Only a character cut short at the end waits for the rest of its bytes.
  size_t complete = completeUtf8Length(written_);
  if (complete == 0) return;
  std::string_view written(written_.data(), complete);
  std::string_view text = written;
  std::string converted;
  if (script_ != Script::kSimplified) {
    convertScript(written, script_, converted);
    text = converted;
  }
  size_t from = out_.size();
  output_.encodeTo(text, out_);
  if (recording_) recorded_.append(out_, from);
  // Only a screen is ever drawn again, in the script of the moment.
  if (shape().screen) {
    screen_ += written;
    if (recording_) recordedScreen_ += written;
    // What the current row shows, for a line typed after it.
    size_t rowStart = text.rfind('\n');
    if (rowStart == std::string_view::npos) {
      row_ += text;
    } else {
      row_.assign(text.substr(rowStart + 1));
    }
  }
  written_.erase(0, complete);
}

void TerminalCore::writeName(std::string_view name) {
  encodeWritten();
  size_t from = out_.size();
  output_.encodeTo(name, out_);
  if (recording_) recorded_.append(out_, from);
  // Not kept for a redraw: a name is written after the game's screens.
}

std::string TerminalCore::shown(std::string_view text) const {
  return output_.encode(inScript(text, script_));
}

std::optional<WindowSize> TerminalCore::measureWindow() {
  std::optional<WindowSize> size = shape().screen ? port_->windowSize() : std::nullopt;
  windowColumns_ = size && size->columns > 0 ? size->columns : 0;
  windowTooSmall_ = windowColumns_ > 0 && !windowFits(size->columns, size->rows);
  return windowTooSmall_ ? size : std::nullopt;
}

void TerminalCore::clear() {
  encodeWritten();
  written_.clear();  // a character cut short by the clear is dropped with its screen
  put(shape().screen ? kClearScreen : kResetTerminal);
  screen_.clear();
  recordedScreen_.clear();
  row_.clear();
}

void TerminalCore::flush() {
  // A window too small shows the size notice alone; the screen waits in
  // screen_ for a window it fits.
  encodeWritten();
  if (windowTooSmall_ && !restored_) out_.clear();
  sendOut();
}

void TerminalCore::writeError(std::string_view text) { port_->writeError(shown(text)); }

PortEvents TerminalCore::takeEvents() {
  PortEvents events = std::exchange(deferred_, {});
  events.add(port_->takeEvents());
  if (quit_ == 0) quit_ = events.quit;
  return events;
}

void TerminalCore::handleEvents() {
  PortEvents events = takeEvents();
  if (quit_ != 0) return;
  if (events.stop) {
    leaveScreen();
    port_->suspend();
    if (shape().alternateScreen) put(kEnterScreen);
    events.resumed = true;  // whatever continue came with it is this one
    PortEvents later = takeEvents();
    events.resized = events.resized || later.resized;
  }
  if (events.resumed && shape().typed) {
    // The shell may have changed the mode meanwhile, and what was typed at
    // it was not for the game.
    port_->rawMode(true);
    port_->dropTypedAhead();
    typed_.clear();
    typedPosition_ = 0;
    decoder_.reset();
  }
  // Another script: the screen at once in it.
  bool newScript = events.script && *events.script != script_;
  if (newScript) script_ = *events.script;
  if (events.resumed || newScript) redraw();
  if (events.resized && shape().screen) redrawAtMs_ = nowMs() + kResizeSettleMs;
}

void TerminalCore::leaveScreen() {
  if (shape().alternateScreen) send(kLeaveScreen);
  port_->rawMode(false);
}

void TerminalCore::redraw() {
  redrawAtMs_ = -1;
  if (!shape().screen) return;
  put(kClearScreen);
  if (std::optional<WindowSize> size = measureWindow()) {
    put(shown(sizeNotice(size->columns, size->rows)));
  } else {
    out_ += shown(screen_);
    if (recording_) recorded_ += shown(recordedScreen_);
    // The row may wrap elsewhere in a window of another width.
    editor_.place(row_, windowColumns_);
    putTyped(editor_.text(), out_, recorded_);
  }
  sendOut();
}

TerminalCore::Fill TerminalCore::fillInput(int timeoutMs) {
  long long deadline = timeoutMs < 0 ? -1 : nowMs() + timeoutMs;
  // Called once every byte read is taken: the next ones start afresh.
  typed_.clear();
  typedPosition_ = 0;
  for (;;) {
    handleEvents();
    if (quit_ != 0 || inputEnded_) return Fill::kEnd;
    long long now = nowMs();
    if (redrawAtMs_ >= 0 && now >= redrawAtMs_) {
      redraw();
      continue;
    }
    if (deadline >= 0 && now >= deadline) return Fill::kTimeout;
    long long wait = deadline >= 0 ? deadline - now : -1;
    if (redrawAtMs_ >= 0 && (wait < 0 || redrawAtMs_ - now < wait)) wait = redrawAtMs_ - now;
    switch (port_->waitInput(typed_, static_cast<int>(wait))) {
      case TerminalPort::Wait::kInput:
        if (!typed_.empty()) return Fill::kInput;
        break;
      case TerminalPort::Wait::kEnd: inputEnded_ = true; break;
      case TerminalPort::Wait::kTimeout:
      case TerminalPort::Wait::kEvent: break;
    }
  }
}

bool TerminalCore::startRead() {
  // A screen shows every screen before the next key is read. Output to a
  // pipe or a file is nobody's screen: as stdio does, it is gathered while
  // the input is already there to be read, and written once it is large or
  // the game would have to wait.
  encodeWritten();
  if (shape().screen || typedPosition_ == typed_.size() || out_.size() >= kGatheredOutput) {
    flush();
  }
  if (restored_) return false;
  handleEvents();
  return quit_ == 0;
}

std::optional<int> TerminalCore::readKey() {
  if (!startRead()) return std::nullopt;
  for (;;) {
    if (std::optional<int> key = decoder_.next()) {
      if (droppingKeys()) continue;
      return key;
    }
    if (feedDecoder() == Fill::kEnd) {
      if (quit_ != 0) return std::nullopt;
      decoder_.timeoutElapsed();
      std::optional<int> key = decoder_.next();
      return droppingKeys() ? std::nullopt : key;
    }
  }
}

TerminalCore::Fill TerminalCore::feedDecoder() {
  if (typedPosition_ < typed_.size()) {
    decoder_.feed(static_cast<unsigned char>(typed_[typedPosition_++]));
    return Fill::kInput;
  }
  flush();
  Fill fill = fillInput(decoder_.waiting() ? KeyDecoder::kEscapeWaitMs : -1);
  if (fill == Fill::kTimeout) decoder_.timeoutElapsed();
  return fill;
}

std::optional<std::string> TerminalCore::readLine() {
  if (!startRead()) return std::nullopt;
  if (!shape().typed) return readPipedLine();
  port_->typingLine(true);
  std::optional<std::string> line = readTypedLine();
  port_->typingLine(false);
  return line;
}

std::optional<std::string> TerminalCore::readTypedLine() {
  // The line starts after what its row shows, the prompt.
  editor_.place(row_, windowColumns_);
  for (;;) {
    if (std::optional<std::string> typed = decoder_.nextCharacter()) {
      if (droppingKeys() && *typed != "\x04") continue;  // Ctrl-D still ends the input
      LineEditor::Step step = editor_.type(input_.decode(*typed));
      // Piped output is nobody's screen: the echo goes to the terminal the
      // keys come from.
      if (shape().screen) {
        putTyped(step.echo, out_, recorded_);
      } else {
        port_->echo(input_.encode(step.echo));
      }
      if (step.endOfInput) {
        inputEnded_ = true;
        return std::nullopt;
      }
      if (step.line) {
        // The echoed line is part of the screen, for a redraw.
        if (shape().screen) {
          screen_ += *step.line + "\n";
          if (recording_) recordedScreen_ += maskTyped(*step.line + "\n", shaper());
          row_.clear();
        }
        return fromScript(*step.line, script_);
      }
      continue;
    }
    if (feedDecoder() == Fill::kEnd) return std::nullopt;
  }
}

std::optional<std::string> TerminalCore::readPipedLine() {
  // Taken as it comes, each byte looked at once: past the longest line (and
  // a byte for a CR before its end) the rest of the line is passed over, so
  // a huge line costs neither time nor memory.
  std::string line;
  bool begun = false;
  for (;;) {
    size_t end = typed_.find('\n', typedPosition_);
    size_t stop = end == std::string::npos ? typed_.size() : end;
    size_t room = LineEditor::kLongestLine + 1 - line.size();
    line.append(typed_, typedPosition_, std::min(stop - typedPosition_, room));
    begun = begun || stop > typedPosition_;
    typedPosition_ = end == std::string::npos ? typed_.size() : end + 1;
    if (end != std::string::npos) break;
    flush();
    if (fillInput(-1) == Fill::kEnd) {
      if (quit_ != 0 || !begun) return std::nullopt;
      break;
    }
  }
  // A file of keys written on Windows ends its lines in CR LF.
  if (line.ends_with('\r')) line.pop_back();
  if (line.size() > LineEditor::kLongestLine) line.resize(LineEditor::kLongestLine);
  return fromScript(input_.decode(line), script_);
}

void TerminalCore::restore() {
  if (restored_) return;
  flush();
  takeEvents();
  leaveScreen();
  restored_ = true;
  port_->release(shape().typed && inputEnded_);
}
