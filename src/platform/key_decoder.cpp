#include "platform/key_decoder.h"

#include <algorithm>
#include <utility>

#include "console/terminal.h"
#include "text/escape.h"

namespace {

constexpr unsigned char kEscape = 0x1B;
// Longer than any key sequence a terminal sends; a longer one is dropped
// whole, up to its final byte.
constexpr size_t kLongestSequence = 32;
constexpr unsigned char kBell = 0x07;
// The bytes after ESC [ M: button, column and row.
constexpr size_t kMouseReportBytes = 3;

struct SequenceKey {
  char final;
  char code;
};

// Cursor keys, Home and End: ESC [ A or ESC O A, with or without modifiers.
constexpr SequenceKey kLetterKeys[] = {
    {.final = 'A', .code = 'H'},  // up
    {.final = 'B', .code = 'P'},  // down
    {.final = 'C', .code = 'M'},  // right
    {.final = 'D', .code = 'K'},  // left
    {.final = 'H', .code = 'G'},  // Home
    {.final = 'F', .code = 'O'},  // End
};

// Editing keys: ESC [ n ~.
constexpr char kTildeKeys[] = {
    'G',  // 1 Home
    'R',  // 2 Insert
    'S',  // 3 Delete
    'O',  // 4 End
    'I',  // 5 Page Up
    'Q',  // 6 Page Down
    'G',  // 7 Home
    'O',  // 8 End
};

// After ESC: OSC, DCS, SOS, PM and APC, strings that run to their end.
bool startsString(unsigned char byte) {
  return byte == ']' || byte == 'P' || byte == 'X' || byte == '^' || byte == '_';
}

}  // namespace

void KeyDecoder::feed(unsigned char byte) {
  if (passing_ != Passing::kNothing) {
    continuePassing(byte);
  } else if (held_.empty()) {
    startWith(byte);
  } else if (static_cast<unsigned char>(held_[0]) == kEscape) {
    continueEscape(byte);
  } else {
    continueCharacter(byte);
  }
}

void KeyDecoder::startWith(unsigned char byte) {
  held_.assign(1, static_cast<char>(byte));
  if (byte == kEscape) return;
  heldLength_ = 1;
  if (codeset_ == Codeset::kUtf8) {
    if (byte >= 0xC2 && byte <= 0xDF) heldLength_ = 2;
    if (byte >= 0xE0 && byte <= 0xEF) heldLength_ = 3;
    if (byte >= 0xF0 && byte <= 0xF4) heldLength_ = 4;
  } else if (byte >= 0x81 && byte <= 0xFE) {
    heldLength_ = 2;  // or four in GB18030, as the second byte tells
  }
  if (heldLength_ == 1) emitCharacter(std::exchange(held_, {}));
}

void KeyDecoder::continueCharacter(unsigned char byte) {
  bool fits = false;
  if (codeset_ == Codeset::kUtf8) {
    fits = (byte & 0xC0) == 0x80;
  } else if (held_.size() == 1) {
    if (byte >= 0x30 && byte <= 0x39) heldLength_ = 4;
    fits = heldLength_ == 4 || (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFE);
  } else if (held_.size() == 2) {
    fits = byte >= 0x81 && byte <= 0xFE;
  } else {
    fits = byte >= 0x30 && byte <= 0x39;
  }
  if (fits) held_ += static_cast<char>(byte);
  // A broken character still was one key press.
  if (!fits || held_.size() == heldLength_) emitCharacter(std::exchange(held_, {}));
  if (!fits) startWith(byte);
}

void KeyDecoder::continuePassing(unsigned char byte) {
  ++passed_;
  switch (passing_) {
    case Passing::kString:
      held_.clear();
      if (byte == kBell) passing_ = Passing::kNothing;
      if (byte == kEscape) passing_ = Passing::kStringEscape;
      return;
    case Passing::kStringEscape:
      passing_ = Passing::kNothing;
      if (byte == '\\') return;  // ESC \ ends the string
      // ESC and anything else: the string was cut short, and a new sequence begins.
      held_.assign(1, static_cast<char>(kEscape));
      continueEscape(byte);
      return;
    case Passing::kSequence:
      if (isEscapeParameter(byte)) return;
      passing_ = Passing::kNothing;
      // A byte that cannot be part of a sequence is a key of its own.
      if (!isEscapeFinal(byte)) startWith(byte);
      return;
    case Passing::kMouseReport:
      if (passed_ == kMouseReportBytes) passing_ = Passing::kNothing;
      return;
    case Passing::kNothing: return;
  }
}

void KeyDecoder::continueEscape(unsigned char byte) {
  if (held_.size() == 1) {
    if (byte == '[' || byte == 'O') {
      held_ += static_cast<char>(byte);
      return;
    }
    if (startsString(byte)) {
      held_ += static_cast<char>(byte);  // kept: with nothing after it, it was Alt and that key
      passing_ = Passing::kString;
      return;
    }
    // Escape, then a key of its own (Alt with a key sends this).
    emitCharacter("\x1b");
    startWith(byte);
    return;
  }
  if (held_ == "\x1b[" && byte == '[') {
    held_ += static_cast<char>(byte);  // the Linux console's ESC [ [ A .. E
    return;
  }
  if (held_ == "\x1b[[") {
    held_.clear();
    if (!isEscapeFinal(byte)) startWith(byte);
    return;
  }
  if (held_ == "\x1b[" && byte == 'M') {
    held_.clear();  // an X10 mouse report: three bytes of any value follow
    passing_ = Passing::kMouseReport;
    passed_ = 0;
    return;
  }
  if (isEscapeParameter(byte)) {
    held_ += static_cast<char>(byte);
    if (held_.size() > kLongestSequence) {
      held_.clear();
      passing_ = Passing::kSequence;
    }
    return;
  }
  if (isEscapeFinal(byte)) {
    held_ += static_cast<char>(byte);
    finishSequence();
    return;
  }
  // A byte that cannot be part of a sequence: what came before it is dropped.
  startWith(byte);
}

void KeyDecoder::finishSequence() {
  std::string sequence = std::exchange(held_, {});
  std::string_view parameters = std::string_view(sequence).substr(2, sequence.size() - 3);
  char final = sequence.back();
  for (char c : parameters) {
    if (c != ';' && (c < '0' || c > '9')) return;  // private or unknown: swallowed
  }
  if (final == 'R' && sequence[1] == '[') {
    reportOwed_ = false;  // a cursor position report, swallowed as well
    // A row and a column: digits, one ';', digits.
    size_t separator = parameters.find(';');
    if (separator == 0 || separator == std::string_view::npos) return;
    std::string_view column = parameters.substr(separator + 1);
    if (column.empty() || column.size() > 4 || column.find(';') != std::string_view::npos) return;
    reportedColumn_ = 0;
    for (char c : column) reportedColumn_ = *reportedColumn_ * 10 + (c - '0');
    return;
  }
  for (const SequenceKey& key : kLetterKeys) {
    if (key.final == final) {
      emitSequenceKey(key.code);
      return;
    }
  }
  if (final != '~' || sequence[1] != '[') return;
  int number = 0;
  for (char c : parameters) {
    if (c == ';') break;
    number = number * 10 + (c - '0');
    if (number > 100) return;
  }
  if (number >= 1 && number <= static_cast<int>(std::size(kTildeKeys))) {
    emitSequenceKey(kTildeKeys[number - 1]);
  }
}

bool KeyDecoder::holdsStartOfReport() const {
  // ESC, ESC [, then digits, one ';' and digits: "\x1b[12;3" and its starts.
  if (held_.empty() || held_[0] != kEscape) return false;
  if (held_.size() >= 2 && held_[1] != '[') return false;
  bool separated = false;
  for (char c : std::string_view(held_).substr(std::min<size_t>(held_.size(), 2))) {
    if (c == ';' && !separated) {
      separated = true;
    } else if (c < '0' || c > '9') {
      return false;
    }
  }
  return true;
}

bool KeyDecoder::waiting() const {
  if (passing_ != Passing::kNothing) return true;
  return !held_.empty() && !(reportOwed_ && holdsStartOfReport());
}

void KeyDecoder::timeoutElapsed() {
  if (!waiting()) return;
  // What is being passed over holds nothing in held_, but a string begun
  // with nothing after it: ESC and ] (or P, X, ^, _).
  passing_ = Passing::kNothing;
  if (held_.empty()) return;
  if (static_cast<unsigned char>(held_[0]) != kEscape) {
    emitCharacter(held_);
  } else if (held_.size() <= 2) {
    // Escape alone, or Alt with '[', 'O' or the string's first byte; anything
    // longer was a sequence cut short.
    for (char c : held_) emitCharacter(std::string(1, c));
  }
  held_.clear();
}

void KeyDecoder::emitCharacter(std::string_view bytes) {
  keys_.push_back({.code = static_cast<unsigned char>(bytes[0]), .character = std::string(bytes)});
}

void KeyDecoder::emitSequenceKey(char code) {
  keys_.push_back({.code = kKeyLead, .character = {}});
  keys_.push_back({.code = static_cast<unsigned char>(code), .character = {}});
}

std::optional<int> KeyDecoder::next() {
  if (keys_.empty()) return std::nullopt;
  int key = keys_.front().code;
  keys_.pop_front();
  return key;
}

std::optional<std::string> KeyDecoder::nextCharacter() {
  while (!keys_.empty() && keys_.front().character.empty()) keys_.pop_front();
  if (keys_.empty()) return std::nullopt;
  std::string character = std::move(keys_.front().character);
  keys_.pop_front();
  return character;
}

void KeyDecoder::reset() {
  held_.clear();
  passing_ = Passing::kNothing;
  keys_.clear();
}
