#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal_encoding.h"
#include "text/script.h"

// What came from outside the game since the last look.
struct PortEvents {
  int quit = 0;          // the run must end: a quitting signal's number, a console's control event
  bool stop = false;     // the player wants the shell back for a while (Ctrl-Z)
  bool resumed = false;  // back in the foreground, after any kind of stop
  bool resized = false;  // the window changed size
  // The player chose to read another script (the page's 简/繁); given its
  // empty value, so that the events made with the others named say none.
  std::optional<Script> script = std::nullopt;

  void add(const PortEvents& later) {
    if (quit == 0) quit = later.quit;
    stop = stop || later.stop;
    resumed = resumed || later.resumed;
    resized = resized || later.resized;
    if (later.script) script = later.script;
  }
};

struct WindowSize {
  int columns = 0;
  int rows = 0;
};

// What a platform gives the game's terminal (TerminalCore): bytes in and out,
// the window's size, the mode keys are read in, and what comes from outside.
// Everything a terminal does with these, buffering, decoding keys, editing
// lines, drawing a screen again, is the core's, the same on every platform.
class TerminalPort {
 public:
  // What the two ends are, known from the start.
  struct Shape {
    bool screen = false;           // the output is somebody's screen, not a pipe or a file
    bool typed = false;            // the input is typed keys, not a stream read in order
    bool alternateScreen = false;  // the game draws in a screen of its own, left at the end
    bool widthProbe = false;       // ambiguous characters may be drawn two columns wide: ask
    Codeset output = Codeset::kUtf8;
    Codeset input = Codeset::kUtf8;
  };

  enum class Wait {
    kInput,    // bytes came
    kTimeout,  // none came in time
    kEvent,    // something came from outside: takeEvents() says what
    kEnd,      // the input has ended (or the terminal is gone)
  };

  virtual ~TerminalPort() = default;

  const Shape& shape() const { return shape_; }

  // Waits at most `timeoutMs` (-1: no limit) for input and appends what came
  // to `bytes`. An event that came before the call counts too.
  virtual Wait waitInput(std::string& bytes, int timeoutMs) = 0;
  virtual PortEvents takeEvents() { return {}; }
  // The game's bytes, in the output's codeset, written whole if at all.
  virtual void write(std::string_view bytes) = 0;
  // A typed line's echo when the output is no screen: to the terminal the
  // keys are typed on, in the input's codeset.
  virtual void echo(std::string_view) {}
  // To the error stream, in the output's codeset.
  virtual void writeError(std::string_view bytes) { write(bytes); }
  // The window's size, when the output is a screen that has one.
  virtual std::optional<WindowSize> windowSize() { return std::nullopt; }
  // Keys one by one, without echo (on), or the mode found at the start (off).
  virtual void rawMode(bool) {}
  // Gives the player the shell until the game is continued.
  virtual void suspend() {}
  // What was typed while the game was stopped was not meant for it.
  virtual void dropTypedAhead() {}
  // The column (from 1) the cursor is in, where the platform can tell it
  // without asking the terminal; otherwise the terminal is asked.
  virtual std::optional<int> cursorColumn() { return std::nullopt; }
  // A typed line is being read (true) or no longer (false).
  virtual void typingLine(bool) {}
  // The game is done with the terminal: no more events are watched.
  // `inputGone`: the input ended, the terminal may have gone away.
  virtual void release(bool inputGone) { (void)inputGone; }

 protected:
  Shape shape_;
};
