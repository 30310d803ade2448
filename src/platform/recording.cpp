#include "platform/recording.h"

#include <ctime>

#include "platform/asciicast.h"

Recording::Recording(const std::string& path, int columns, int rows)
    : file_(path, "recording file", false) {
  file_.line(asciicastHeader(columns, rows, static_cast<long long>(std::time(nullptr))));
}

void Recording::output(std::string_view utf8) {
  if (utf8.empty() || !file_.failure().empty()) return;
  // A terminal starts a line feed at the row's start (the game's LF is the
  // terminal's CR LF); a player replays what it is given.
  std::string shown;
  for (char c : utf8) {
    if (c == '\n' && !afterCr_) shown += '\r';
    shown += c;
    afterCr_ = c == '\r';
  }
  std::chrono::duration<double> since = std::chrono::steady_clock::now() - start_;
  file_.line(asciicastOutput(since.count(), shown));
}
