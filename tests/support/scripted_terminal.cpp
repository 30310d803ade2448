/*
 * Plays scripted input back through one position shared by key and line reads, so the two can be
 * mixed, and cuts the collected output into screens.
 */
#include "support/scripted_terminal.h"

std::optional<int> ScriptedTerminal::readKey() {
  if (position_ >= input_.size()) {
    ++readsPastEnd_;
    return std::nullopt;
  }
  // Through unsigned char, bytes from 0x80 up come back as 128 to 255, not as negatives.
  return static_cast<unsigned char>(input_[position_++]);
}

std::optional<std::string> ScriptedTerminal::readLine() {
  if (position_ >= input_.size()) {
    ++readsPastEnd_;
    return std::nullopt;
  }
  size_t end = input_.find('\n', position_);
  if (end == std::string::npos) end = input_.size();
  std::string line = input_.substr(position_, end - position_);
  // Steps over the line break: "a\nb" gives "a", then "b".
  position_ = end < input_.size() ? end + 1 : end;
  return line;
}

std::vector<std::string> ScriptedTerminal::screens() const {
  std::vector<std::string> result;
  size_t start = 0;
  for (;;) {
    size_t clear = output_.find(
        "\x1b"
        "c",
        start);
    result.push_back(output_.substr(start, clear == std::string::npos ? clear : clear - start));
    if (clear == std::string::npos) return result;
    // A clear is two bytes long.
    start = clear + 2;
  }
}

std::string ScriptedTerminal::lastScreen() const {
  size_t clear = output_.rfind(
      "\x1b"
      "c");
  return clear == std::string::npos ? output_ : output_.substr(clear + 2);
}
