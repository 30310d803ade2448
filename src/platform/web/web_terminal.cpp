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

WebPort::WebPort() {
  shape_ = {.screen = true, .typed = true};
  duqitan_open(kScreenColumns, kScreenRows);
}

WebPort::~WebPort() { duqitan_ended(); }

TerminalPort::Wait WebPort::waitInput(std::string& bytes, int timeoutMs) {
  char typed[256];
  int taken = duqitan_wait_input(typed, sizeof typed, timeoutMs);
  if (taken < 0) return Wait::kEnd;
  if (taken == 0) return Wait::kTimeout;
  bytes.append(typed, static_cast<size_t>(taken));
  return Wait::kInput;
}

void WebPort::write(std::string_view bytes) { duqitan_show(bytes.data(), bytes.size()); }

void WebPort::typingLine(bool typing) { duqitan_typing(typing ? 1 : 0); }

std::optional<WindowSize> WebPort::windowSize() {
  return WindowSize{.columns = kScreenColumns, .rows = kScreenRows};
}
