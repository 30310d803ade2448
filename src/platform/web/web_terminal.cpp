#include "platform/web/web_terminal.h"

#include <cstddef>
#include <cstdlib>

#include "console/screen_size.h"

// The page's side, in web_terminal.js.
extern "C" {
// The terminal is given the columns and rows of the game's screens.
void duqitan_open(int columns, int rows);
void duqitan_show(const char* bytes, size_t size);
// Copies at most `size` typed bytes into `bytes`: how many, 0 when nothing
// came within `timeoutMs`, -1 once the input has ended, kScriptSwitched when
// the player switched the script, kStoreAsked when the page's buttons ask
// something of the save's store. Suspends the game.
int duqitan_wait_input(char* bytes, size_t size, int timeoutMs);
// Does what the page asked of the store (web_save_store.cpp).
void duqitan_serve_page();
// Tells the page whether a typed line is being read, for the device keyboard.
void duqitan_typing(int typing);
void duqitan_ended();
// The script the player chose on the page last (-1: none), and the one the
// player switched to since the game started (-1: none).
int duqitan_page_script();
int duqitan_take_script();
// The browser's languages, comma separated (malloc'd); the page is told the
// script the game starts in and the Traditional forms its languages ask for.
char* duqitan_page_languages();
void duqitan_script_chosen(int script, int traditional);
}

Script pageScript() {
  char* languages = duqitan_page_languages();
  Script asked = scriptOfLanguages(languages ? languages : "");
  std::free(languages);
  int chosen = duqitan_page_script();
  Script script = chosen >= 0 && chosen <= 2 ? static_cast<Script>(chosen) : asked;
  duqitan_script_chosen(
      static_cast<int>(script),
      static_cast<int>(traditionalFor(script == Script::kSimplified ? asked : script)));
  return script;
}

namespace {
constexpr int kScriptSwitched = -2;
constexpr int kStoreAsked = -3;
}  // namespace

WebPort::WebPort() {
  shape_ = {.screen = true, .typed = true};
  duqitan_open(kScreenColumns, kScreenRows);
}

WebPort::~WebPort() { duqitan_ended(); }

TerminalPort::Wait WebPort::waitInput(std::string& bytes, int timeoutMs) {
  char typed[256];
  int taken = duqitan_wait_input(typed, sizeof typed, timeoutMs);
  // The store is the game's while it runs: the page's requests are done
  // between two keys, on the game's own turn.
  while (taken == kStoreAsked) {
    duqitan_serve_page();
    taken = duqitan_wait_input(typed, sizeof typed, timeoutMs);
  }
  if (taken == kScriptSwitched) return Wait::kEvent;
  if (taken < 0) return Wait::kEnd;
  if (taken == 0) return Wait::kTimeout;
  bytes.append(typed, static_cast<size_t>(taken));
  return Wait::kInput;
}

PortEvents WebPort::takeEvents() {
  PortEvents events;
  if (int script = duqitan_take_script(); script >= 0) events.script = static_cast<Script>(script);
  return events;
}

void WebPort::write(std::string_view bytes) { duqitan_show(bytes.data(), bytes.size()); }

void WebPort::typingLine(bool typing) { duqitan_typing(typing ? 1 : 0); }

std::optional<WindowSize> WebPort::windowSize() {
  return WindowSize{.columns = kScreenColumns, .rows = kScreenRows};
}
