// Prints what this platform's GBK codec makes of every GBK byte sequence and
// of every character of the Basic Multilingual Plane, one line each, and of a
// few texts under the replacing policy. Built for Linux and for the browser:
// the page's tests require the two tables to be equal.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "text/gbk_codec.h"
#include "text/utf8.h"

namespace {

void show(const std::optional<std::string>& text) {
  if (!text) {
    std::puts("-");
    return;
  }
  std::string line;
  char hex[4];
  for (unsigned char c : *text) {
    std::snprintf(hex, sizeof hex, "%02X", c);
    line += hex;
  }
  std::puts(line.c_str());
}

std::string utf8Of(char32_t code) {
  std::string out;
  appendUtf8(out, code);
  return out;
}

}  // namespace

int main() {
  std::unique_ptr<GbkCodec> codec = openGbkCodec();
  if (!codec) return 1;
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    show(codec->toUtf8(std::string(1, static_cast<char>(lead)), GbkPolicy::kStrict));
    for (int trail = 0x30; trail <= 0xFF; ++trail) {
      const char pair[] = {static_cast<char>(lead), static_cast<char>(trail)};
      show(codec->toUtf8(std::string_view(pair, 2), GbkPolicy::kStrict));
    }
  }
  for (char32_t code = 0x80; code <= 0xFFFF; ++code) {
    if (code >= 0xD800 && code <= 0xDFFF) continue;
    show(codec->toGbk(utf8Of(code), GbkPolicy::kStrict));
  }
  static constexpr std::string_view kTexts[] = {
      "a\xF0\x9F\x98\x80"
      "b",
      "\xFF"
      "c",
      "\xE4\xB8",
      "\xE4\xB8\xAD\xE6\x96\x87",
      "\x81\x30\x81\x30z",
      "\x81"
      "a",
      "\xD6\xD0\xCE\xC4",
      "\xA1",
      "\xAA\xA1x",
  };
  for (std::string_view text : kTexts) {
    show(codec->toGbk(text, GbkPolicy::kReplacing));
    show(codec->toUtf8(text, GbkPolicy::kReplacing));
  }
  return 0;
}
