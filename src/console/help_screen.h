#pragma once

#include <string>
#include <string_view>

// What the help (key '?') says: every screen's keys, the rules of a fight and
// of a level that no menu states, and where the log and the progress are.
// Plain UTF-8 lines without colours, so that whatever shows the game (the
// terminal, the page) can show the same text.
std::string_view helpText();
// The help screen: the title, the text and how to go back.
std::string helpScreen();
