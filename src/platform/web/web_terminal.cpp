#include "platform/web/web_terminal.h"

#include <cstddef>

#include "console/screen_size.h"

// The page's side, in web_terminal.js.
extern "C" {
// The terminal is given the columns and rows of the game's screens.
void duqitan_open(int columns, int rows);
void duqitan_show(const char* bytes, size_t size);
// Copies at most `size` typed bytes into `bytes`: how many, 0 when nothing
// came within `timeoutMs`, -1 once the input has ended. Suspends the game.
int duqitan_wait_input(char* bytes, size_t size, int timeoutMs);
// Tells the page whether a typed line is being read, for the device keyboard.
void duqitan_typing(int typing);
void duqitan_ended();
}

WebTerminal::WebTerminal() { duqitan_open(kScreenColumns, kScreenRows); }

WebTerminal::~WebTerminal() {
  flush();
  duqitan_ended();
}

void WebTerminal::write(std::string_view text) { encoding_.encodeTo(text, output_); }

void WebTerminal::clear() { output_ += "\x1b[H\x1b[2J"; }

void WebTerminal::flush() {
  if (output_.empty()) return;
  duqitan_show(output_.data(), output_.size());
  output_.clear();
}

bool WebTerminal::takeInput() {
  if (ended_) return false;
  bool waiting = decoder_.waiting();
  flush();
  char bytes[256];
  int taken = duqitan_wait_input(bytes, sizeof bytes, waiting ? KeyDecoder::kEscapeWaitMs : -1);
  if (taken < 0) {
    ended_ = true;
    return false;
  }
  if (taken == 0) decoder_.timeoutElapsed();
  decoder_.feed(std::string_view(bytes, static_cast<size_t>(taken)));
  return true;
}

std::optional<int> WebTerminal::readKey() {
  for (;;) {
    if (std::optional<int> key = decoder_.next()) return key;
    if (!takeInput()) return std::nullopt;
  }
}

std::optional<std::string> WebTerminal::readLine() {
  duqitan_typing(1);
  std::optional<std::string> line = readTypedLine();
  duqitan_typing(0);
  return line;
}

std::optional<std::string> WebTerminal::readTypedLine() {
  for (;;) {
    if (std::optional<std::string> typed = decoder_.nextCharacter()) {
      LineEditor::Step step = editor_.type(*typed);
      write(step.echo);
      if (step.endOfInput) {
        ended_ = true;
        return std::nullopt;
      }
      if (step.line) {
        flush();
        return step.line;
      }
      continue;
    }
    if (!takeInput()) return std::nullopt;
  }
}
