#pragma once

#include <string>
#include <string_view>

// The game's own column rule: an ASCII character takes one column, every
// other character two (its length in GBK bytes).
int gbkWidth(std::string_view utf8);

// The text followed by blanks up to `width` columns; a wider text is kept whole.
std::string padRight(std::string_view utf8, int width);

// The text without the blanks that end it.
std::string_view trimTrailingBlanks(std::string_view text);
