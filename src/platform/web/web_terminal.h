#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal_core.h"
#include "platform/terminal_port.h"

// The web page's primitives: xterm.js draws what the game writes, and what
// the player types there (or taps on the page's row of keys) comes back as
// the same bytes a terminal would send. A wait suspends the game until the
// page has something for it; when the page goes away the input ends, as it
// does when a terminal hangs up. The page sizes its terminal to the game's
// screens, and xterm.js draws ambiguous characters one column wide, as most
// UTF-8 terminals do, so the game's two columns get their filler.
class WebPort : public TerminalPort {
 public:
  WebPort();
  // The page is told that the run is over.
  ~WebPort() override;
  WebPort(const WebPort&) = delete;
  WebPort& operator=(const WebPort&) = delete;

  Wait waitInput(std::string& bytes, int timeoutMs) override;
  // The script the player switched to on the page, if any.
  PortEvents takeEvents() override;
  void write(std::string_view bytes) override;
  void typingLine(bool typing) override;
  // The page's terminal is as large as the game's screens, always: a typed
  // line knows where the window's edge wraps it.
  std::optional<WindowSize> windowSize() override;
};

// The script the game starts in on the page: the one the player chose last
// there (简/繁), or else the one the browser's languages ask for. The page is
// told it, and the Traditional forms to switch to.
Script pageScript();
