#pragma once

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <string_view>

#include "console/terminal.h"
#include "platform/key_decoder.h"
#include "platform/line_editor.h"
#include "platform/posix/signals.h"
#include "platform/terminal_encoding.h"

// The player's terminal. On a terminal the game runs in the alternate screen,
// keys are read without echo and without Enter, and typed lines are edited
// and echoed by the game itself from the same keys, so the terminal stays in
// the one mode the whole run; the settings found at start are put back on
// every way out. When standard output is not a terminal the game's bytes go
// out as they are; when standard input is not one, keys and lines are taken
// from the same stream, in order.
//
// Output is kept until the next read (or flush) and then written at once; the
// screen since the last clear is kept, to be drawn again after a stop or a
// resize, with the line being typed after it. A window too small for the
// screens shows a notice of the size it needs instead, until it is enlarged;
// keys typed meanwhile are dropped.
// Reads return empty at the end of the input and, once a quitting signal
// came, at once from then on.
class PosixTerminal : public Terminal {
 public:
  explicit PosixTerminal(Codeset codeset, int inputFd = STDIN_FILENO, int outputFd = STDOUT_FILENO);
  ~PosixTerminal() override;
  PosixTerminal(const PosixTerminal&) = delete;
  PosixTerminal& operator=(const PosixTerminal&) = delete;

  void write(std::string_view text) override;
  void clear() override;
  void flush() override;
  std::optional<int> readKey() override;
  std::optional<std::string> readLine() override;

  // Gives the terminal back as it was found (the player's screen, the
  // settings) and stops watching signals. Reads return empty from then on;
  // writes still go out, in the terminal's codeset.
  void restore();
  // The quitting signal that ended the run, if one did.
  std::optional<int> quitSignal() const;
  // Whether the game's output goes to a terminal, not a pipe or a file.
  bool onTerminal() const { return outputTty_; }
  // Writes to standard error in the terminal's codeset.
  void writeError(std::string_view text);
  // Whether the start-up probe found ambiguous characters drawn two columns wide.
  bool ambiguousWide() const { return encoding_.ambiguousWide(); }

 private:
  enum class Fill { kInput, kTimeout, kEnd };

  void enterKeyMode();
  void encodePending();
  void flushBeforeRead();
  void writeOut();
  // Writes all of `bytes`, retrying when cut short; once a quitting signal
  // came, gives up on output that is not taken.
  void writeAll(int fd, std::string_view bytes);
  void probeAmbiguousWidth();
  std::optional<std::string> readTypedLine();
  std::optional<std::string> readPipedLine();
  void echo(std::string_view utf8);
  // Keeps what the current row shows, for a line typed after it.
  void noteRow(std::string_view text);
  // Waits for more input into input_, at most `timeoutMs` (-1: no limit),
  // acting on stops, continues and resizes on the way.
  Fill fillInput(int timeoutMs);
  // Hands the key decoder the next byte of the input, waiting for one (and
  // settling what it holds after a short wait) when none is left.
  Fill feedDecoder();
  // Whether typed keys are dropped: while the size notice shows.
  bool droppingKeys() const;
  void handleSignals();
  void suspend();
  void resume();
  // Draws the current screen again, or the size notice in a window too small.
  void redraw();
  // Finds the window's size; true when it is too small for the screens.
  bool measureWindow(winsize& size);
  std::string_view clearSequence() const;

  int inputFd_;
  int outputFd_;
  bool inputTty_;
  bool outputTty_;
  TerminalEncoding encoding_;
  KeyDecoder decoder_;
  LineEditor editor_;
  std::optional<SignalWatch> signals_;
  SignalEvents deferred_;  // signals that came during the probe
  std::optional<termios> original_;
  bool keyMode_ = false;
  bool inAlternateScreen_ = false;
  bool restored_ = false;
  bool outputGivenUp_ = false;
  bool windowTooSmall_ = false;
  int quitSignal_ = 0;
  long long redrawAtMs_ = -1;  // a resize waits to settle before the redraw

  std::string pending_;    // the start of a character cut short by the end of a write
  std::string out_;        // encoded and not yet written
  std::string screen_;     // encoded since the last clear
  std::string input_;      // read and not yet taken
  std::string row_;        // written since the last line break (UTF-8): the prompt of a line
  int windowColumns_ = 0;  // 0: not known

  size_t inputPosition_ = 0;
  bool inputEnded_ = false;
};
