#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "console/event_sink.h"

// One call into the system for the whole of `bytes`, to the descriptor `fd`;
// only what the system took short (an interruption, a full disk) is written
// on from where it stopped. False when it stops short, errno saying why
// (ENOSPC when the system took nothing).
bool writeWhole(int fd, std::string_view bytes);

// A file of lines, each written through to the system the moment it comes,
// so that whoever follows the file (a second window, a screen reader, a
// player replaying a run cut short) sees it at once.
class LineFile {
 public:
  // `kind` names the file in a failure ("log file"). Binary: LF line ends on
  // every system.
  LineFile(const std::string& path, std::string_view kind, bool append);
  ~LineFile();
  LineFile(const LineFile&) = delete;
  LineFile& operator=(const LineFile&) = delete;

  void line(std::string_view text);

  // Empty while all is well. Otherwise, in ASCII but for the file's own name,
  // what failed and why: the opening, or the first line that could not be
  // written (nothing more is tried after that).
  const std::string& failure() const { return failure_; }

 private:
  void fail(std::string_view what);

  std::string path_;
  std::string kind_;
  std::FILE* file_ = nullptr;
  std::string failure_;
};

// The file of --log FILE: every event of the game appended as a UTF-8 line
// the moment it happens. The file is made when missing and never emptied.
class LogFile : public EventSink {
 public:
  explicit LogFile(const std::string& path) : file_(path, "log file", true) {}

  void event(std::string_view line) override { file_.line(line); }
  const std::string& failure() const { return file_.failure(); }

 private:
  LineFile file_;
};
