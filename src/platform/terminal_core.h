#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/terminal.h"
#include "platform/key_decoder.h"
#include "platform/line_editor.h"
#include "platform/recording.h"
#include "platform/terminal_encoding.h"
#include "platform/terminal_port.h"
#include "text/script.h"

// The game's terminal on every platform, over the primitives its port gives.
//
// On a screen the game runs in the alternate screen (where the port has
// one), keys are read without echo and without Enter, and typed lines are
// edited and echoed by the game itself from the same keys, so the terminal
// stays in the one mode the whole run; the mode found at the start is put
// back on every way out. When the output is no screen the game's bytes go
// out as they are; when the input is no typed keys, keys and lines are taken
// from the same stream, in order.
//
// Output is kept until the next read (or flush) and then written at once,
// in the player's script: what was written since is converted as one text,
// as OpenCC converts a stream, so a word the game wrote in two pieces is
// still one word. A typed line comes back in the game's own (Simplified)
// characters, whichever the player typed it in.
//
// the screen since the last clear is kept, to be drawn again after a stop or
// a resize, with the line being typed after it. A window too small for the
// screens shows a notice of the size it needs instead, until it is enlarged;
// keys typed meanwhile are dropped. Reads return empty at the end of the
// input and, once the run must end, at once from then on.
class TerminalCore : public Terminal {
 public:
  // `recording`: where every write goes as well (--record), when given;
  // `script`: the characters the player reads and types.
  explicit TerminalCore(std::unique_ptr<TerminalPort> port, Recording* recording = nullptr,
                        Script script = Script::kSimplified);
  ~TerminalCore() override;
  TerminalCore(const TerminalCore&) = delete;
  TerminalCore& operator=(const TerminalCore&) = delete;

  void write(std::string_view text) override;
  void clear() override;
  void flush() override;
  std::optional<int> readKey() override;
  std::optional<std::string> readLine() override;

  // Gives the terminal back as it was found (the player's screen, the mode)
  // and stops watching events. Reads return empty from then on; writes
  // still go out, in the terminal's codeset.
  void restore();
  // What ended the run from outside, if anything did: the signal's number
  // on POSIX, a console's control event on Windows.
  std::optional<int> quitCame() const {
    return quit_ != 0 ? std::optional<int>(quit_) : std::nullopt;
  }
  // Whether the game's output is somebody's screen, not a pipe or a file.
  bool onScreen() const { return port_->shape().screen; }
  // A name (a file's path) written after what was written so far, in the
  // terminal's codeset but never in another script: a name is what it is.
  void writeName(std::string_view name);
  // Writes to the error stream in the terminal's codeset and the player's script.
  void writeError(std::string_view text);
  // Whether the start-up probe found ambiguous characters drawn two columns wide.
  bool ambiguousWide() const { return output_.ambiguousWide(); }

 private:
  enum class Fill { kInput, kTimeout, kEnd };

  const TerminalPort::Shape& shape() const { return port_->shape(); }
  // Writes to the port, and to the recording, once in UTF-8: the same
  // bytes, or `recorded`, the same with what was typed masked.
  void send(std::string_view bytes);
  void send(std::string_view bytes, std::string_view recorded);
  // Writes out_ (recorded_ into the recording) and empties both.
  void sendOut();
  // What was written since the last time, converted and encoded onto out_
  // (and the screen, the row): before anything else goes out.
  void encodeWritten();
  // How the terminal shows one character, for the line editor and the masks.
  LineEditor::Shaper shaper() const {
    return [this](std::string_view c) { return output_.shape(c); };
  }
  // A text of the game's as the player's terminal shows it.
  std::string shown(std::string_view text) const;
  // Output that goes out as it is, and into the recording as it is.
  void put(std::string_view bytes);
  // Typed text (UTF-8) onto `out`, and onto `recorded` masked (maskTyped):
  // a typed line is the player's own, the recording shows the columns it
  // took and none of its text.
  void putTyped(std::string_view utf8, std::string& out, std::string& recorded);
  // Shows what was written and acts on what came from outside; false when
  // the read must return empty.
  bool startRead();
  void probeAmbiguousWidth();
  // Asks the terminal to make a window of `size` large enough for the
  // screens, and waits a moment for it to.
  void askToGrow(WindowSize size);
  std::optional<std::string> readTypedLine();
  std::optional<std::string> readPipedLine();
  // Waits for more input into typed_, at most `timeoutMs` (-1: no limit),
  // acting on stops, continues and resizes on the way.
  Fill fillInput(int timeoutMs);
  // Hands the key decoder the next byte of the input, waiting for one (and
  // settling what it holds after a short wait) when none is left.
  Fill feedDecoder();
  // Whether typed keys are dropped: while the size notice shows.
  bool droppingKeys() const { return windowTooSmall_ && shape().typed; }
  PortEvents takeEvents();
  void handleEvents();
  // Out of the alternate screen and the raw mode, for the shell.
  void leaveScreen();
  // Draws the current screen again, or the size notice in a window too small.
  void redraw();
  // Finds the window's size; gives it when it is too small for the screens.
  std::optional<WindowSize> measureWindow();

  std::unique_ptr<TerminalPort> port_;
  Recording* recording_;
  Script script_;
  TerminalEncoding output_;
  TerminalEncoding input_;  // what typed bytes come in
  KeyDecoder decoder_;
  LineEditor editor_;
  PortEvents deferred_;  // events that came during the probe
  bool restored_ = false;
  bool windowTooSmall_ = false;
  int quit_ = 0;
  long long redrawAtMs_ = -1;  // a resize waits to settle before the redraw

  std::string written_;    // written and not yet encoded (UTF-8, the game's script)
  std::string out_;        // encoded and not yet written
  std::string screen_;     // written since the last clear, as the game wrote it, typed lines too
  std::string typed_;      // read and not yet taken
  std::string row_;        // written since the last line break (UTF-8): the prompt of a line
  int windowColumns_ = 0;  // 0: not known
  size_t typedPosition_ = 0;
  bool inputEnded_ = false;

  // Only while recording: out_ and screen_ as the recording has them.
  // (screen_ with what was typed masked.)
  std::string recorded_;
  std::string recordedScreen_;
};
