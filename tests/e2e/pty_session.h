#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/gbk_codec.h"

struct VTerm;
struct VTermScreen;

using namespace std::chrono_literals;

// The game started in a pseudo-terminal of its own, its output drawn by
// libvterm so that a test sees cells as a terminal shows them. Every wait
// has a deadline, and the child is killed when the session ends: a hung
// game fails its test and never hangs the run.
class PtySession {
 public:
  struct Options {
    std::string dataHome;  // XDG_DATA_HOME of the game
    std::string locale = "C.UTF-8";
    std::string term = "xterm-256color";
    int rows = 40;
    int columns = 120;
    // Where the game's standard output goes instead of the terminal (a
    // pipe's end, say); the game's copy only, the session leaves it open.
    int output = -1;
    std::vector<std::string> arguments = {};  // after the program's name
    // A GBK terminal drawn by a UTF-8 one, as luit in front of tmux: the
    // game's bytes are drawn from GBK, and what is typed goes to it in GBK.
    bool gbkTerminal = false;
    std::vector<std::pair<std::string, std::string>> environment = {};  // set besides those above
  };

  explicit PtySession(Options options);
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  void type(std::string_view text);
  // Reads the game's output until `done` holds or the deadline passes.
  bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline = 5s);
  bool waitForText(std::string_view text, std::chrono::milliseconds deadline = 5s);
  // Reads whatever arrives within `quiet` of silence.
  void settle(std::chrono::milliseconds quiet = 150ms);

  // One row of the screen (from 0) as UTF-8, a wide character once.
  std::string row(int r) const;
  std::string screenText() const;
  // The terminal column (from 0) where `text` starts on row r, if it is there.
  std::optional<int> columnOf(int r, std::string_view text) const;
  // The same for the last place where `text` stands on row r.
  std::optional<int> lastColumnOf(int r, std::string_view text) const;
  // The first row (from 0) holding `text`.
  std::optional<int> rowOf(std::string_view text) const;
  // The palette index of the foreground colour at a cell, or -1 for the default.
  int foregroundAt(int r, int c) const;

  // The window takes the new size, and the game hears of it (SIGWINCH).
  void resize(int rows, int columns);
  void signal(int number);
  // The exit status (128 + the signal's number for a signal), once the game has ended.
  std::optional<int> waitForExit(std::chrono::milliseconds deadline = 5s);
  // True once the game has stopped itself (Ctrl-Z).
  bool waitForStop(std::chrono::milliseconds deadline = 5s);
  // The settings of the terminal the game runs in.
  termios terminalSettings() const;
  // Every byte the game has written to the terminal so far, as it came.
  const std::string& received() const { return received_; }
  pid_t pid() const { return pid_; }

 private:
  bool pump(std::chrono::milliseconds wait);
  std::optional<int> findColumn(int r, std::string_view text, bool last) const;

  int master_ = -1;
  pid_t pid_ = -1;
  std::optional<int> exitStatus_;
  std::string received_;
  std::unique_ptr<GbkCodec> gbk_;  // for a GBK terminal
  std::string pending_;            // the start of a character whose rest has not come yet
  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int rows_;
  int columns_;
};

// One row (from 0) of a libvterm screen `columns` wide, as UTF-8, a wide
// character once, without the blanks at its end.
std::string screenRow(VTermScreen* screen, int r, int columns);

// A fresh, empty folder that is removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};
