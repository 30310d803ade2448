#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "console/event_sink.h"

// The file of --log FILE: every event of the game appended as a UTF-8 line
// the moment it happens (written through to the system at once, so that a
// second window or a screen reader following the file sees it at once).
// The file is made when missing and never emptied.
class LogFile : public EventSink {
 public:
  explicit LogFile(const std::string& path);
  ~LogFile() override;
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  void event(std::string_view line) override;

  // Empty while all is well. Otherwise, in ASCII but for the file's own name,
  // what failed and why: the opening, or the first line that could not be
  // written (nothing more is tried after that).
  const std::string& failure() const { return failure_; }

 private:
  void fail(std::string_view what);

  std::string path_;
  std::FILE* file_ = nullptr;
  std::string failure_;
};
