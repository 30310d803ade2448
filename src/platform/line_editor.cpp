#include "platform/line_editor.h"

#include "text/utf8.h"
#include "text/width.h"

namespace {

constexpr char kCtrlD = 0x04;
constexpr char kBackspace = 0x08;
constexpr char kCtrlU = 0x15;
constexpr char kCtrlW = 0x17;
constexpr char kDelete = 0x7F;

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool isBlank(char c) { return c == ' '; }

}  // namespace

int LineEditor::gameColumns(std::string_view character) { return gbkWidth(character); }

std::string LineEditor::eraseLast() {
  size_t start = text_.size();
  while (start > 0 && isContinuation(text_[start - 1])) --start;
  if (start > 0) --start;
  int columns = columns_(std::string_view(text_).substr(start));
  text_.erase(start);
  // Back over the columns, blank them, and back again.
  std::string echo(static_cast<size_t>(columns), '\b');
  echo.append(static_cast<size_t>(columns), ' ');
  echo.append(static_cast<size_t>(columns), '\b');
  return echo;
}

LineEditor::Step LineEditor::type(std::string_view character) {
  Step step;
  if (character.size() == 1 && (character[0] == '\r' || character[0] == '\n')) {
    step.echo = "\n";
    step.line = std::move(text_);
    text_.clear();
    return step;
  }
  if (character.size() == 1) {
    switch (character[0]) {
      case kBackspace:
      case kDelete:
        if (!text_.empty()) step.echo = eraseLast();
        return step;
      case kCtrlU:
        while (!text_.empty()) step.echo += eraseLast();
        return step;
      case kCtrlW:
        while (!text_.empty() && isBlank(text_.back())) step.echo += eraseLast();
        while (!text_.empty() && !isBlank(text_.back())) step.echo += eraseLast();
        return step;
      case kCtrlD: step.endOfInput = text_.empty(); return step;
      default: break;
    }
  }
  std::optional<Utf8Char> c = decodeUtf8(character);
  if (!c || c->length != character.size()) return step;
  // A tab would move the cursor by a distance Backspace cannot know; C1
  // codes, as C0 ones, are orders to a terminal, never text.
  if (c->code < 0x20 || (c->code >= 0x7F && c->code < 0xA0)) return step;
  if (text_.size() + character.size() > kLongestLine) return step;
  text_ += character;
  step.echo = character;
  return step;
}
