#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "platform/log_file.h"

// The file of --record FILE: the session as an asciicast v2 recording, which
// any asciicast player replays (asciinema play FILE). The first line says the
// window the game's screens need; then each write to the terminal is one
// output event, its time since the start and its text in UTF-8 (each line
// end the CR LF a terminal makes of it), written
// through at once, so that a run cut short (a signal, a crash) leaves a whole
// recording up to that moment. What the player types is never recorded: the
// names typed are the player's own. The file is emptied first.
class Recording {
 public:
  Recording(const std::string& path, int columns, int rows);

  // What the terminal was sent, as UTF-8.
  void output(std::string_view utf8);
  const std::string& failure() const { return file_.failure(); }

 private:
  LineFile file_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  bool afterCr_ = false;  // the last text ended in CR
};
