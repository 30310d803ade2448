// Prints what this platform's GBK codec makes of every GBK byte pair and of
// every character up to U+FFFF (and a few beyond), one line each, so that the
// Windows codec can be compared with the Linux one byte for byte.
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "text/gbk_codec.h"
#include "text/utf8.h"

namespace {

void printHex(std::string_view bytes) {
  for (unsigned char byte : bytes) std::printf("%02X", byte);
}

void printLine(std::string_view from, const std::optional<std::string>& to) {
  printHex(from);
  std::fputs(" ", stdout);
  if (to) {
    printHex(*to);
  } else {
    std::fputs("-", stdout);
  }
  std::fputs("\n", stdout);
}

std::string utf8Of(char32_t code) {
  std::string out;
  appendUtf8(out, code);
  return out;
}

}  // namespace

int main() {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);  // the same line ends as on Linux
#endif
  std::unique_ptr<GbkCodec> codec = openGbkCodec();
  if (!codec) return 1;
  for (int byte = 0; byte <= 0xFF; ++byte) {
    std::string gbk(1, static_cast<char>(byte));
    printLine(gbk, codec->toUtf8(gbk, GbkPolicy::kStrict));
  }
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      std::string gbk{static_cast<char>(lead), static_cast<char>(trail)};
      printLine(gbk, codec->toUtf8(gbk, GbkPolicy::kStrict));
    }
  }
  for (char32_t code = 1; code <= 0x10010; ++code) {
    if (code >= 0xD800 && code <= 0xDFFF) continue;
    if (code > 0xFFFF && code < 0x10000 + 0x10) continue;
    std::string utf8 = utf8Of(code);
    printLine(utf8, codec->toGbk(utf8, GbkPolicy::kStrict));
  }
  return 0;
}
