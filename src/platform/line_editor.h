#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// A typed line as the game edits it itself, on a terminal read key by key:
// what is typed is echoed, Backspace takes back a whole character and the
// columns it took, Ctrl-U takes back the whole line, Ctrl-W the last word,
// and Enter ends it. Since the game holds the text, a screen drawn again
// (after a resize, or back from a stop) can show it again after its prompt.
//
// It knows nothing of any terminal: characters come in as UTF-8, and the
// echo goes out as UTF-8 for the terminal to write as it writes the game's
// own text.
class LineEditor {
 public:
  // The longest line taken, in bytes, as a terminal's own line limit: what
  // is typed beyond it is neither echoed nor kept.
  static constexpr size_t kLongestLine = 4096;

  // How many columns the terminal shows one character in (its UTF-8 bytes).
  using Columns = std::function<int(std::string_view character)>;
  // The game's own rule: one column for ASCII, two for every other character.
  static int gameColumns(std::string_view character);

  explicit LineEditor(Columns columns = gameColumns) : columns_(std::move(columns)) {}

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
  std::string eraseLast();

  Columns columns_;
  std::string text_;
};
