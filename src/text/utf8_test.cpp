/*
 * Checks reading and writing of single UTF-8 characters against fixed bytes: decoding at each
 * length, refusal of malformed sequences, and a round trip from code point to bytes and back.
 */
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

TEST(Utf8, DecodesOneCharacterOfEachLength) {
  struct Case {
    std::string text;
    char32_t code;
    size_t length;
  };
  // Two of the texts go on after their first character, so a length that counted the whole text
  // would fail.
  const Case cases[] = {
      {"a!", U'a', 1},
      {"\xC3\xA9", U'\u00E9', 2},
      {"金币", U'金', 3},
      {"\U0001F600", U'\U0001F600', 4},
      {"\U0010FFFF", U'\U0010FFFF', 4},  // the last code point
  };
  for (const Case& c : cases) {
    auto decoded = decodeUtf8(c.text);
    ASSERT_TRUE(decoded) << c.text;
    EXPECT_EQ(decoded->code, c.code) << c.text;
    EXPECT_EQ(decoded->length, c.length) << c.text;
    // utf8Length sees only the lead byte and shares no code with decodeUtf8; on valid text the two
    // must agree.
    EXPECT_EQ(utf8Length(static_cast<unsigned char>(c.text[0])), c.length) << c.text;
  }
}

TEST(Utf8, RefusesBytesThatFormNoCharacter) {
  const std::string cases[] = {
      "",
      "\x80",              // a continuation byte alone
      "\xC0\xAF",          // an overlong slash
      "\xC1\xBF",          // overlong
      "\xE0\x9F\xBF",      // overlong three-byte form
      "\xED\xA0\x80",      // a surrogate
      "\xF4\x90\x80\x80",  // past U+10FFFF
      "\xF5\x80\x80\x80",  // no such lead byte
      "\xE9\x87",          // cut off
      "\xE9\x41\x91",      // a plain byte inside
  };
  for (const std::string& text : cases)
    EXPECT_FALSE(decodeUtf8(text)) << testing::PrintToString(text);
}

TEST(Utf8, WritesEachCharacterInTheBytesItIsReadFrom) {
  // The codes sit in pairs on both sides of each change of length: 0x7F and 0x80, 0x7FF and 0x800,
  // 0xFFFF and 0x10000.
  const struct {
    char32_t code;
    std::string bytes;
  } cases[] = {
      {0x41, "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0x4E02, "丂"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& c : cases) {
    // The x already there must survive, since appendUtf8 adds to the string and does not replace
    // it.
    std::string out = "x";
    appendUtf8(out, c.code);
    EXPECT_EQ(out, "x" + c.bytes) << std::hex << static_cast<uint32_t>(c.code);
    std::optional<Utf8Char> back = decodeUtf8(c.bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->code, c.code);
  }
}
