/*
 * Keeps whole lines in order on their way to one file and takes from the caller no longer than the
 * system needs to accept or turn away bytes. line() adds to waiting_, and writeWaiting() hands on
 * as much as goes now. finish() gives the rest a bounded time, then closes. A refused write closes
 * the file early; file_ is then -1, which turns later line() and finish() calls into no-ops.
 */
#include "platform/log_file.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <utility>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// Once the game has ended, what still waits has this long to go out.
constexpr int kLastWaitMs = 100;

}  // namespace

bool writeWhole(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
#ifdef _WIN32
    int written = _write(fd, bytes.data(), static_cast<unsigned>(bytes.size()));
#else
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
#endif
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A write that takes nothing sets no errno, so the caller would read a stale one.
      if (written == 0) errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

LineFile::LineFile(const std::string& path, std::string_view kind, bool append, size_t mostWaiting,
                   std::string shown)
    : shown_(shown.empty() ? path : std::move(shown)), kind_(kind), mostWaiting_(mostWaiting) {
  file_ = openFile(path, append, openFailure_);
}

LineFile::~LineFile() {
  if (file_ != -1) closeFile(file_);
}

void LineFile::line(std::string_view text) {
  // What waits goes first, as far as the reader has made room.
  if (file_ == -1 || !writeWaiting()) return;
  // A line that nothing waits before goes out at once, however long.
  if (!waiting_.empty() && waiting_.size() + text.size() + 1 > mostWaiting_) {
    // With mostWaiting_ at 8 and 5 bytes waiting, a line of 3 makes 5 + 3 + 1 = 9 and is dropped;
    // one of 2 makes 8 and still waits.
    ++dropped_;
  } else {
    waiting_.append(text) += '\n';
  }
  writeWaiting();
}

bool LineFile::writeWaiting() {
  if (waiting_.empty()) return true;
  size_t taken = 0;
  if (int error = writeNow(file_, waiting_, taken)) {
    stop(error);
    return false;
  }
  // The cut may fall inside a line; its remainder stays in front and goes out first next time.
  waiting_.erase(0, taken);
  return true;
}

void LineFile::finish() {
  if (file_ == -1) return;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kLastWaitMs);
  while (!waiting_.empty()) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // Each round waits only for what is left, so a reader taking a little at a time cannot stretch
    // the total.
    if (left.count() <= 0 || !waitWritable(file_, static_cast<int>(left.count()))) break;
    if (!writeWaiting()) return;
  }
  closeFile(file_);
  file_ = -1;
}

void LineFile::stop(int error) {
  writeError_ = error;
  closeFile(file_);
  file_ = -1;
}

size_t LineFile::lostLines() const {
  // A line begun but not finished still has its line end in waiting_, so it counts as lost too.
  size_t waiting =
      file_ == -1 ? static_cast<size_t>(std::count(waiting_.begin(), waiting_.end(), '\n')) : 0;
  return dropped_ + waiting;
}

std::string LineFile::failure() const {
  const std::string named = kind_ + " '" + shown_ + "'";
  if (!openFailure_.empty()) return "cannot open the " + named + ": " + openFailure_;
  if (writeError_ != 0) return "cannot write to the " + named + ": " + std::strerror(writeError_);
  size_t lost = lostLines();
  if (lost == 0) return {};
  return std::to_string(lost) + (lost == 1 ? " line" : " lines") + " could not be written to the " +
         named + ": what reads it did not keep up";
}
