#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal_encoding.h"

// A typed line as the game edits it itself, on a terminal read key by key:
// what is typed is echoed, Backspace takes back a whole character and the
// columns it took, Ctrl-U takes back the whole line, Ctrl-W the last word,
// and Enter ends it. Since the game holds the text, a screen drawn again
// (after a resize, or back from a stop) can show it again after its prompt.
//
// Told where the line starts and how wide the window is, it keeps the screen
// in step with the line as the terminal wraps it at the window's edge: taking
// back what went onto a row below moves the cursor up to it. Characters the
// game's width rule cannot lay out (zero-width and combining ones, what the
// width tables do not know) are not taken, as no Backspace could know their
// columns.
//
// It knows nothing of any terminal: characters come in as UTF-8, and the
// echo goes out as UTF-8 for the terminal to write as it writes the game's
// own text.
class LineEditor {
 public:
  // The longest line taken, in bytes, as a terminal's own line limit: what
  // is typed beyond it is neither echoed nor kept.
  static constexpr size_t kLongestLine = 4096;

  // How the terminal shows one character (its UTF-8 bytes).
  using Shape = CharacterShape;
  using Shaper = std::function<Shape(std::string_view character)>;
  // The game's own rule: one column for ASCII, two for every other character.
  static Shape gameShape(std::string_view character);

  explicit LineEditor(Shaper shaper = gameShape) : shaper_(std::move(shaper)) {}

  // Where the line starts: after `before`, what the row holds ahead of it
  // (the prompt, from the last line break on, colours and cursor moves
  // included), in a window `width` columns wide. Without it, or with a width
  // of 0, the window's edge is not known and Backspace backs over the
  // columns on the cursor's own row. Told again after the screen is drawn
  // again.
  void place(std::string_view before, int width);

  struct Step {
    std::string echo;                 // to be written, so the screen shows the line
    std::optional<std::string> line;  // the finished line, without its end, once Enter came
    bool endOfInput = false;          // Ctrl-D on an empty line
  };
  // One typed character: the UTF-8 bytes of one character, or one control
  // code. Control codes the editor has no use for, and bytes that are no
  // character, are ignored.
  Step type(std::string_view character);

  // What is typed so far, to be shown again after the prompt.
  const std::string& text() const { return text_; }
  // Forgets the line begun.
  void clear() { text_.clear(); }

 private:
  // A place on the screen, counted from the row the line starts on. A column
  // equal to the width is the end of a full row, with the wrap still to come:
  // the cursor is then on the row's last column.
  struct Spot {
    int row = 0;
    int column = 0;
  };

  // Takes back everything from the byte `from` on.
  std::string eraseFrom(size_t from);
  // Lays one character out after `at`, as the terminal wraps it, and gives
  // the place where it begins.
  Spot put(std::string_view character, Spot& at) const;
  // Where the cursor stands after `shown` is written from the start of a row.
  int columnAfter(std::string_view shown) const;
  // The cursor moves from one place to another.
  std::string moveTo(Spot from, Spot to) const;

  Shaper shaper_;
  std::string text_;
  int width_ = 0;  // 0: not known
  int startColumn_ = 0;
};
