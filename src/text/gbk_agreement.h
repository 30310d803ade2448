#pragma once

#include <cstdint>
#include <string_view>

// Each platform converts GBK with its own tables (iconv, code page 936, the
// browser's GB18030 decoder), and they do not all hold the same characters.
// What a converter must leave out so that a save and a GBK terminal read the
// same everywhere is decided here, once.

// The user-defined areas: code page 936 and the browser give them private-use
// characters, GBK proper (and iconv) none. No text of the game is there.
constexpr bool isPrivateUse(char32_t code) { return code >= 0xE000 && code <= 0xF8FF; }

// Two-byte places that GBK leaves empty and GB18030 fills (the euro sign a
// second time, radicals, ideographic description characters and, since 2022,
// vertical forms): the browser knows them, iconv does not.
constexpr bool gb18030Only(uint16_t pair) {
  struct Range {
    uint16_t first, last;
  };
  constexpr Range kRanges[] = {
      {0xA2E3, 0xA2E3}, {0xA3A0, 0xA3A0}, {0xA6D9, 0xA6DF}, {0xA6EC, 0xA6ED}, {0xA6F3, 0xA6F3},
      {0xA8BC, 0xA8BC}, {0xA8BF, 0xA8BF}, {0xA989, 0xA995}, {0xFE50, 0xFEA0},
  };
  for (Range range : kRanges) {
    if (pair >= range.first && pair <= range.last) return true;
  }
  return false;
}

// A GB18030 character beyond GBK: four bytes, the second and the fourth
// digits. A GB18030 terminal may send one; it is dropped whole, not read as a
// stray byte and three others.
constexpr bool startsFourByteCharacter(std::string_view bytes) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  return bytes.size() >= 4 && byte(0) >= 0x81 && byte(0) <= 0xFE && byte(1) >= '0' &&
         byte(1) <= '9' && byte(2) >= 0x81 && byte(2) <= 0xFE && byte(3) >= '0' && byte(3) <= '9';
}
