#pragma once

#include <string>
#include <string_view>

// The game's own column rule: an ASCII character takes one column, every
// other character two (its length in GBK bytes). The content tables are
// measured by it while they are compiled, so it is constexpr.
constexpr int gbkWidth(std::string_view utf8) {
  int width = 0;
  for (char c : utf8) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      width += 1;
    } else if ((byte & 0xC0) != 0x80) {
      width += 2;  // the lead byte of a multi-byte character
    }
  }
  return width;
}

// The text followed by blanks up to `width` columns; a wider text is kept whole.
inline std::string padRight(std::string_view utf8, int width) {
  std::string out(utf8);
  int missing = width - gbkWidth(utf8);
  if (missing > 0) out.append(static_cast<size_t>(missing), ' ');
  return out;
}

// The text without the blanks that end it.
constexpr std::string_view trimTrailingBlanks(std::string_view text) {
  size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}
