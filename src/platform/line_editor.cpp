#include "platform/line_editor.h"

#include <algorithm>
#include <utility>

#include "platform/terminal_encoding.h"
#include "text/escape.h"
#include "text/number.h"
#include "text/utf8.h"
#include "text/width.h"

namespace {

constexpr char kCtrlD = 0x04;
constexpr char kBackspace = 0x08;
constexpr char kCtrlU = 0x15;
constexpr char kCtrlW = 0x17;
constexpr char kEscape = 0x1B;
constexpr char kDelete = 0x7F;

// The byte where the last character of `text` begins.
size_t lastCharacter(std::string_view text) {
  size_t start = text.size();
  while (start > 0 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) --start;
  return start > 0 ? start - 1 : 0;
}

// The numbers of a sequence's parameters, "12;3" as {12, 3}; an empty one is 0.
int parameter(std::string_view parameters, size_t index) {
  int value = 0;
  for (char c : parameters) {
    if (c == ';') {
      if (index-- == 0) return value;
      value = 0;
    } else if (c >= '0' && c <= '9' && value < 10000) {
      value = value * 10 + (c - '0');
    }
  }
  return index == 0 ? value : 0;
}

}  // namespace

LineEditor::Shape LineEditor::gameShape(std::string_view character) {
  return {.columns = gbkWidth(character), .oneGlyph = true};
}

void LineEditor::place(std::string_view before, int width) {
  width_ = std::max(width, 0);
  startColumn_ = width_ == 0 ? 0 : columnAfter(before);
}

int LineEditor::columnAfter(std::string_view shown) const {
  Spot at;
  auto moveToColumn = [&](int column) { at.column = std::clamp(column, 0, width_ - 1); };
  while (!shown.empty()) {
    char c = shown[0];
    if (c == kEscape) {
      size_t length = escapeLength(shown);
      if (length == 0) break;  // cut short: it moves nothing yet
      // A control sequence: a colour moves nothing, the cursor moves are followed.
      if (shown[1] == '[') {
        std::string_view parameters = shown.substr(2, length - 3);
        int first = std::max(parameter(parameters, 0), 1);
        switch (shown[length - 1]) {
          case 'G': moveToColumn(first - 1); break;
          case 'H':
          case 'f': moveToColumn(std::max(parameter(parameters, 1), 1) - 1); break;
          case 'C': moveToColumn(std::min(at.column, width_ - 1) + first); break;
          case 'D': moveToColumn(std::min(at.column, width_ - 1) - first); break;
          default: break;
        }
      }
      shown.remove_prefix(length);
      continue;
    }
    if (c == '\r') at.column = 0;
    if (c == '\b') moveToColumn(std::min(at.column, width_ - 1) - 1);
    if (static_cast<unsigned char>(c) < 0x20 || c == kDelete) {
      shown.remove_prefix(1);
      continue;
    }
    std::optional<Utf8Char> character = decodeUtf8(shown);
    size_t length = character ? character->length : 1;
    if (character) put(shown.substr(0, length), at);
    shown.remove_prefix(length);
  }
  return at.column;
}

LineEditor::Spot LineEditor::put(std::string_view character, Spot& at) const {
  Shape shape = shaper_(character);
  int glyph = shape.oneGlyph ? shape.columns : 1;
  Spot begin = at;
  for (int placed = 0; placed < shape.columns; placed += glyph) {
    // A glyph that does not fit in the row goes to the start of the next.
    if (at.column + glyph > width_) at = {.row = at.row + 1, .column = 0};
    if (placed == 0) begin = at;
    at.column += glyph;
  }
  return begin;
}

std::string LineEditor::moveTo(Spot from, Spot to) const {
  std::string move;
  if (from.row != to.row) {
    move += "\x1b[";
    appendNumber(move, std::abs(from.row - to.row));
    move += from.row > to.row ? 'A' : 'B';
  }
  move += "\x1b[";
  appendNumber(move, to.column + 1);
  move += 'G';
  return move;
}

std::string LineEditor::eraseFrom(size_t from) {
  if (from >= text_.size()) return {};
  if (width_ == 0) {
    // One character at a time: back over its columns, blank them, and back again.
    std::string echo;
    while (text_.size() > from) {
      size_t start = lastCharacter(text_);
      auto columns = static_cast<size_t>(shaper_(std::string_view(text_).substr(start)).columns);
      text_.erase(start);
      echo.append(columns, '\b').append(columns, ' ').append(columns, '\b');
    }
    return echo;
  }
  // The line laid out as the terminal shows it: where the part taken back
  // begins, where the part kept ends (and where its last character begins),
  // and where the line ends.
  Spot start{.row = 0, .column = startColumn_};
  Spot at = start;
  Spot begin;
  Spot kept = start;
  Spot lastKept;
  size_t lastKeptByte = std::string::npos;
  for (size_t byte = 0; byte < text_.size();) {
    size_t length = decodeUtf8(std::string_view(text_).substr(byte))->length;
    Spot character = put(std::string_view(text_).substr(byte, length), at);
    if (byte < from) {
      lastKept = character;
      lastKeptByte = byte;
      kept = at;
    } else if (byte == from) {
      begin = character;
    }
    byte += length;
  }
  // At the end of a full row the cursor is still on its last column.
  Spot cursor = at.column == width_ ? Spot{.row = at.row, .column = width_ - 1} : at;
  // Blanks over every cell from where the part taken back begins to the end.
  std::string echo = moveTo(cursor, begin);
  echo.append(static_cast<size_t>((at.row - begin.row) * width_ + at.column - begin.column), ' ');
  text_.erase(from);
  if (kept.column == width_ && lastKeptByte != std::string::npos) {
    // What is kept fills its last row: written again, its last character
    // leaves the cursor just as typing it did, the wrap still to come.
    echo += moveTo(cursor, lastKept);
    echo += std::string_view(text_).substr(lastKeptByte);
  } else {
    // After a prompt that fills its row, the line begins on the next.
    echo += moveTo(cursor, kept.column == width_ ? Spot{.row = kept.row + 1, .column = 0} : kept);
  }
  return echo;
}

LineEditor::Step LineEditor::type(std::string_view character) {
  Step step;
  if (character.size() == 1) {
    switch (character[0]) {
      case '\r':
      case '\n':
        step.echo = "\n";
        step.line = std::exchange(text_, {});
        return step;
      case kBackspace:
      case kDelete: step.echo = eraseFrom(lastCharacter(text_)); return step;
      case kCtrlU: step.echo = eraseFrom(0); return step;
      case kCtrlW: {
        size_t end = text_.size();
        while (end > 0 && text_[end - 1] == ' ') --end;
        while (end > 0 && text_[end - 1] != ' ') --end;
        step.echo = eraseFrom(end);
        return step;
      }
      case kCtrlD: step.endOfInput = text_.empty(); return step;
      default: break;
    }
  }
  std::optional<Utf8Char> c = decodeUtf8(character);
  if (!c || c->length != character.size()) return step;
  // A tab would move the cursor by a distance Backspace cannot know; C1
  // codes, as C0 ones, are orders to a terminal, never text.
  if (c->code < 0x20 || (c->code >= 0x7F && c->code < 0xA0)) return step;
  if (!laidOutAlike(c->code)) return step;
  if (text_.size() + character.size() > kLongestLine) return step;
  text_ += character;
  step.echo = character;
  return step;
}
