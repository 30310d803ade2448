/*
 * Turns typed lines into words and numbers, and passes drawn text on to the terminal. Words and
 * numbers share one buffered line through skipBlanks, which fetches another only once nothing but
 * blanks is left; keys bypass that buffer. Both ways of reading throw InputClosed when the
 * terminal has nothing more, which is also what ends the asking in readChoice.
 */
#include "console/console.h"

#include <cctype>
#include <charconv>
#include <limits>

#include "text/escape.h"

namespace {
// The cast matters for UTF-8 text: its bytes can be negative as char, and isspace is undefined for
// those.
bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
}  // namespace

void Console::show(std::string_view text) {
  if (colours_) return terminal_.write(text);
  // A colour sequence is ESC [, digits and semicolons, then m; every other
  // sequence (a cursor move) stays.
  std::string plain;
  plain.reserve(text.size());
  size_t from = 0;
  for (size_t start; (start = text.find('\x1b', from)) != std::string_view::npos;) {
    std::string_view sequence = text.substr(start, escapeLength(text.substr(start)));
    // A sequence cut off at the end of the text is no colour: the loop stops and the tail is
    // written as it stands.
    if (sequence.empty()) break;
    bool isColour = sequence[1] == '[' && sequence.back() == 'm' &&
                    sequence.find_first_not_of("0123456789;", 2) == sequence.size() - 1;
    plain += text.substr(from, (isColour ? start : start + sequence.size()) - from);
    from = start + sequence.size();
  }
  plain += text.substr(from);
  terminal_.write(plain);
}

int Console::readKey() {
  std::optional<int> key = terminal_.readKey();
  if (!key) throw InputClosed{};
  return *key;
}

void Console::skipBlanks() {
  for (;;) {
    while (next_ < pending_.size() && isBlank(pending_[next_])) ++next_;
    if (next_ < pending_.size()) return;
    std::optional<std::string> line = terminal_.readLine();
    if (!line) throw InputClosed{};
    pending_ = std::move(*line);
    pending_ += '\n';
    next_ = 0;
  }
}

std::string Console::readWord() {
  skipBlanks();
  size_t end = next_;
  while (end < pending_.size() && !isBlank(pending_[end])) ++end;
  std::string word = pending_.substr(next_, end - next_);
  next_ = end;
  return word;
}

std::optional<int> Console::readNumber() {
  skipBlanks();
  std::string_view rest = std::string_view(pending_).substr(next_);
  // skipBlanks has left a non-blank at the front, so rest[0] exists. The sign is stepped over
  // because from_chars takes no '+'.
  size_t end = rest[0] == '-' || rest[0] == '+' ? 1 : 0;
  size_t digits = end;
  while (end < rest.size() && std::isdigit(static_cast<unsigned char>(rest[end]))) ++end;
  long long value = 0;
  bool parsed = end > digits;
  if (parsed) {
    auto [ptr, error] = std::from_chars(rest.data() + digits, rest.data() + end, value);
    // Lets 2147483648 through for now, since with a '-' it is the lowest int; without one the
    // check after the sign refuses it.
    parsed = error == std::errc{} && value <= std::numeric_limits<int>::max() + 1LL;
    if (rest[0] == '-') value = -value;
    parsed = parsed && value <= std::numeric_limits<int>::max() &&
             value >= std::numeric_limits<int>::min();
  }
  if (!parsed) {
    // Were the line kept, the next read would meet the same text and readChoice would refuse it
    // forever.
    pending_.clear();
    next_ = 0;
    return std::nullopt;
  }
  next_ += end;
  return static_cast<int>(value);
}

int Console::readChoice() {
  for (;;) {
    show("请输入你选择的序号：");
    if (std::optional<int> number = readNumber()) return *number;
    show("输入无效，请重新输入一个整数：\n");
  }
}

void Console::returnPause() {
  show("\n按下任意键返回…\n");
  readKey();
}

void Console::continuePause() {
  show("按下任意键以继续…\n");
  readKey();
}
