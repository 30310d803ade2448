#include "platform/web/page_events.h"

#include <emscripten.h>

#include <cstddef>

#include "console/help_screen.h"

// The page's side, in web_terminal.js.
extern "C" void duqitan_event(const char* line, size_t size);

void PageEvents::event(std::string_view line) { duqitan_event(line.data(), line.size()); }

// The page's 说明: the very text of the game's help screen, UTF-8, ending in a
// line break.
extern "C" EMSCRIPTEN_KEEPALIVE const char* duqitan_help_text() { return helpText().data(); }
