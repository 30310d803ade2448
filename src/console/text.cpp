/*
 * Measures, pads and trims UTF-8 text, counting columns rather than bytes.
 */
#include "console/text.h"

int gbkWidth(std::string_view utf8) {
  int width = 0;
  for (unsigned char c : utf8) {
    if (c < 0x80) {
      width += 1;
    } else if ((c & 0xC0) != 0x80) {
      width += 2;  // the lead byte of a multi-byte character
    }
  }
  return width;
}

std::string padRight(std::string_view utf8, int width) {
  std::string out(utf8);
  int missing = width - gbkWidth(utf8);
  // The test must come before the cast: a text that is too wide gives a negative count, which
  // size_t would turn into a huge one.
  if (missing > 0) out.append(static_cast<size_t>(missing), ' ');
  return out;
}

std::string_view trimTrailingBlanks(std::string_view text) {
  size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}
