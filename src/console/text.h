#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

// The game's own column rule: an ASCII character takes one column, every
// other character two (its length in GBK bytes).
int gbkWidth(std::string_view utf8);

// The text followed by blanks up to `width` columns; a wider text is kept whole.
std::string padRight(std::string_view utf8, int width);

// The text without the blanks that end it.
std::string_view trimTrailingBlanks(std::string_view text);

// The decimal digits of `n` (a minus sign first when it is negative) at the
// end of `out`: the numbers of a screen go straight into its line.
inline void appendNumber(std::string& out, int64_t n) {
  char digits[24];  // room for any 64-bit number and its sign
  const char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, static_cast<size_t>(end - digits));
}
