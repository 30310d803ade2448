#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

TEST(Utf8, DecodesOneCharacterOfEachLength) {
  struct Case {
    std::string text;
    char32_t code;
    size_t length;
  };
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
