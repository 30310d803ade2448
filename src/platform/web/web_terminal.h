#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/terminal.h"
#include "platform/key_decoder.h"
#include "platform/line_editor.h"
#include "platform/terminal_encoding.h"

// The game's terminal in a web page: xterm.js draws what the game writes,
// and what the player types there (or taps on the page's row of keys) comes
// back as the same bytes a terminal would send. A read suspends the game
// until the page has something for it; when the page goes away the input
// ends, as it does when a terminal hangs up.
class WebTerminal : public Terminal {
 public:
  WebTerminal();
  // The page is told that the run is over.
  ~WebTerminal() override;
  WebTerminal(const WebTerminal&) = delete;
  WebTerminal& operator=(const WebTerminal&) = delete;

  void write(std::string_view text) override;
  void clear() override;
  void flush() override;
  std::optional<int> readKey() override;
  std::optional<std::string> readLine() override;

 private:
  std::optional<std::string> readTypedLine();
  // Hands what the page has been given to the key decoder, waiting for it as
  // long as needed (or, with the start of a key held, a moment). False once
  // the input has ended.
  bool takeInput();

  // xterm.js draws ambiguous characters one column wide, as most UTF-8
  // terminals do, so the game's two columns get their filler.
  TerminalEncoding encoding_{Codeset::kUtf8};
  KeyDecoder decoder_;
  LineEditor editor_;
  std::string output_;  // encoded, not yet handed to the page
  bool ended_ = false;
};
