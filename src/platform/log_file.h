#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "console/event_sink.h"

// One call into the system for the whole of `bytes`, to the descriptor `fd`;
// only what the system took short (an interruption, a full disk) is written
// on from where it stopped. False when it stops short, errno saying why
// (ENOSPC when the system took nothing).
bool writeWhole(int fd, std::string_view bytes);

// A file of lines, each written through to the system the moment it comes,
// so that whoever follows the file (a second window, a screen reader, a
// player replaying a run cut short) sees it at once.
//
// The game never waits for the file: a FIFO whose reader has stopped reading
// must not hold up a key, a signal or the save. What the system cannot take
// at once waits, whole lines in order, and goes out before the next line; a
// line that would make more than `mostWaiting` bytes wait is dropped. A
// write the system refuses (the reader gone, a full disk) stops the file;
// a line that does not fit on the disk is not begun, so the file holds whole
// lines only. Either is a failure(), told at the end.
class LineFile {
 public:
  static constexpr size_t kMostWaiting = size_t{1} << 20;

  // `kind` names the file in a failure ("log file"), and `shown` (UTF-8) is
  // its name there; empty: `path` as it is. Binary: LF line ends on every
  // system. A FIFO that nothing reads is not waited for: it cannot be opened.
  LineFile(const std::string& path, std::string_view kind, bool append,
           size_t mostWaiting = kMostWaiting, std::string shown = {});
  ~LineFile();
  LineFile(const LineFile&) = delete;
  LineFile& operator=(const LineFile&) = delete;

  // Whether the file could be opened; when not, failure() says why.
  bool opened() const { return openFailure_.empty(); }
  void line(std::string_view text);
  // The end of the run: what still waits has a last moment to go out, and
  // the file is closed. Lines still waiting after that are lost.
  void finish();

  // Empty while all is well. Otherwise, in ASCII but for the file's shown name,
  // what failed and why: the opening, the first write the system refused
  // (nothing more is tried after that), or how many lines were lost because
  // the reader did not take them.
  std::string failure() const;

 private:
  // Hands the system what waits, as much as it takes now; false once the
  // file has stopped.
  bool writeWaiting();
  void stop(int error);
  // The lines lost: dropped, or waiting still once the file is closed or stopped.
  size_t lostLines() const;

  // Each platform's, in its folder's log_file.cpp: the calls into its system.
  // Opens `path` for writing, never waiting for a reader; -1 and the reason
  // (ASCII words) when it cannot.
  static intptr_t openFile(const std::string& path, bool append, std::string& reason);
  // Writes what the system takes of `bytes` now, without waiting, into
  // `taken` (a pipe that is full takes nothing, or a part). On a file that
  // is no pipe, what is written is all of `bytes` or nothing. 0, or the
  // error (errno) that stops the file.
  static int writeNow(intptr_t file, std::string_view bytes, size_t& taken);
  // Whether `file` takes more within `timeoutMs`.
  static bool waitWritable(intptr_t file, int timeoutMs);
  static void closeFile(intptr_t file);

  std::string shown_;
  std::string kind_;
  size_t mostWaiting_;
  intptr_t file_ = -1;
  std::string openFailure_;
  int writeError_ = 0;
  std::string waiting_;  // whole lines, the first perhaps begun
  size_t dropped_ = 0;
};

// The file of --log FILE: every event of the game appended as a UTF-8 line
// the moment it happens. The file is made when missing and never emptied.
class LogFile : public EventSink {
 public:
  explicit LogFile(const std::string& path, std::string shown = {})
      : file_(path, "log file", true, LineFile::kMostWaiting, std::move(shown)) {}

  void event(std::string_view line) override { file_.line(line); }
  bool opened() const { return file_.opened(); }
  void finish() { file_.finish(); }
  std::string failure() const { return file_.failure(); }

 private:
  LineFile file_;
};
