#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/terminal.h"

// A terminal fed from a script, as piped input would be: a key read takes the
// next byte, a line read takes everything up to the next line break. The
// output is kept whole; a clear is written as ESC c, as the game's own bytes.
class ScriptedTerminal : public Terminal {
 public:
  explicit ScriptedTerminal(std::string input = {}) : input_(std::move(input)) {}

  void write(std::string_view text) override { output_ += text; }
  void clear() override {
    output_ +=
        "\x1b"
        "c";
  }
  void flush() override {}
  std::optional<int> readKey() override;
  std::optional<std::string> readLine() override;

  void feed(std::string_view more) { input_ += more; }
  const std::string& output() const { return output_; }
  // The screens, split at every clear (the text before the first clear is screen 0).
  std::vector<std::string> screens() const;
  // What was written since the last clear.
  std::string lastScreen() const;
  // Reads attempted after the script ran out.
  int readsPastEnd() const { return readsPastEnd_; }
  bool exhausted() const { return position_ >= input_.size(); }

 private:
  std::string input_;
  size_t position_ = 0;
  std::string output_;
  int readsPastEnd_ = 0;
};
