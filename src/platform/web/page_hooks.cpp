// What the page asks of the game and what the game tells the page, besides
// the terminal and the save store.
#include <emscripten.h>

#include <cstddef>

#include "console/help_screen.h"
#include "platform/web/page_events.h"
#include "text/script.h"

// The page's side, in web_terminal.js.
extern "C" void duqitan_event(const char* line, size_t size);

void PageEvents::event(std::string_view line) { duqitan_event(line.data(), line.size()); }

// The page's 说明: the very text of the game's help screen, UTF-8, ending in a
// line break.
extern "C" EMSCRIPTEN_KEEPALIVE const char* duqitan_help_text() { return helpText().data(); }

// The page's own words (its buttons, dialogs, notices, the fight log's lines)
// in the script the player reads (0 Simplified, 1 Taiwan's, 2 Hong Kong's),
// by the game's own converter: `size` bytes of UTF-8 at `text`, the result
// until the next call, its length in `*length`.
extern "C" EMSCRIPTEN_KEEPALIVE const char* duqitan_in_script(const char* text, size_t size,
                                                              int script, size_t* length) {
  static std::string converted;
  converted = inScript(std::string_view(text, size), static_cast<Script>(script));
  *length = converted.size();
  return converted.data();
}
