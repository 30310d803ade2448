#pragma once

#include <string>
#include <string_view>
#include <vector>

// What the help (key '?') says: every screen's keys, the rules of a fight and
// of a level that no menu states, and where the log and the progress are.
// Plain UTF-8 lines without colours, so that whatever shows the game (the
// terminal, the page) can show the same text.
std::string_view helpText();
// The help screen: the title, the text and how to go back.
std::string helpScreen();

// A screen's line of the help: its name, then its entries two columns apart,
// going on under the first entry where the window ends.
std::string screenLine(std::string_view name, const std::vector<std::string>& words);
// Two short screens side by side, the second from `column` on, or one under
// the other where they would not both fit.
std::string sideBySide(const std::string& left, const std::string& right, int column);
