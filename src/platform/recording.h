#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/log_file.h"

// The session as an asciicast v2 recording, which any asciicast player
// replays (asciinema play FILE). The first line says the window the game's
// screens need; then each write to the terminal is one output event, its
// time since the start and its text in UTF-8 (each line end the CR LF a
// terminal makes of it). What the player types is never recorded: the names
// typed are the player's own.
class Recording {
 public:
  // --record FILE: the file is emptied first, and each line is written
  // through at once, so that a run cut short (a signal, a crash) leaves a
  // whole recording up to that moment.
  // `shown`: the file's name in a failure (LineFile).
  Recording(const std::string& path, int columns, int rows, std::string shown = {});
  // The page's 下载录像: kept in memory, the header and the latest events,
  // as many as fit in `keep` bytes (a long session drops its oldest ones).
  Recording(int columns, int rows, size_t keep);

  // What the terminal was sent, as UTF-8.
  void output(std::string_view utf8);
  // Whether the file could be opened (always, in memory).
  bool opened() const { return !file_ || file_->opened(); }
  // The end of the run (LineFile::finish).
  void finish();
  std::string failure() const;

  // What a recording kept in memory holds: its lines, each ended by LF.
  std::string kept() const;

 private:
  void line(std::string text);

  std::optional<LineFile> file_;
  std::string header_;
  std::deque<std::string> events_;
  size_t keep_ = 0;
  size_t eventBytes_ = 0;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  bool afterCr_ = false;  // the last text ended in CR
};
