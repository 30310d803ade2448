/*
 * Turns each non-empty write to the terminal into one timed line. output() completes the line ends
 * and stamps the text, then line() sends it to the file if file_ is set, or else to a queue in
 * memory that kept() joins under the header.
 */
#include "platform/recording.h"

#include <ctime>
#include <utility>

#include "platform/asciicast.h"

namespace {

std::string header(int columns, int rows) {
  return asciicastHeader(columns, rows, static_cast<long long>(std::time(nullptr)));
}

}  // namespace

Recording::Recording(const std::string& path, int columns, int rows, std::string shown) {
  file_.emplace(path, "recording file", false, LineFile::kMostWaiting, std::move(shown));
  file_->line(header(columns, rows));
}

Recording::Recording(int columns, int rows, size_t keep)
    : header_(header(columns, rows)), keep_(keep) {}

std::string Recording::failure() const { return file_ ? file_->failure() : std::string(); }

void Recording::finish() {
  if (file_) file_->finish();
}

void Recording::output(std::string_view utf8) {
  if (utf8.empty()) return;
  // A terminal starts a line feed at the row's start (the game's LF is the
  // terminal's CR LF); a player replays what it is given.
  std::string shown;
  for (char c : utf8) {
    // afterCr_ outlives the call, so a CR LF split between two writes gains no second CR.
    if (c == '\n' && !afterCr_) shown += '\r';
    shown += c;
    afterCr_ = c == '\r';
  }
  // The steady clock keeps times from running backwards when the system's clock is changed.
  std::chrono::duration<double> since = std::chrono::steady_clock::now() - start_;
  line(asciicastOutput(since.count(), shown));
}

void Recording::line(std::string text) {
  if (file_) {
    file_->line(text);
    return;
  }
  // The 1 is the LF that kept() adds; the header is not counted.
  eventBytes_ += text.size() + 1;
  events_.push_back(std::move(text));
  // With 92 kept, four lines of 23 and a new one of 50 make 142: three go, leaving 73. A line
  // larger than keep_ goes too, which empties the queue and ends the loop at 0.
  while (eventBytes_ > keep_) {
    eventBytes_ -= events_.front().size() + 1;
    events_.pop_front();
  }
}

std::string Recording::kept() const {
  std::string all = header_ + '\n';
  for (const std::string& event : events_) all.append(event) += '\n';
  return all;
}
