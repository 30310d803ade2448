#include <gtest/gtest.h>

#include <memory>

#include "text/gbk_codec.h"

namespace {

struct Case {
  std::string_view utf8;
  std::optional<std::string_view> strict;  // the GBK bytes, or none
  std::string_view replacing;
};

const Case kToGbk[] = {
    {.utf8 = "猪八戒",
     .strict = "\xD6\xED\xB0\xCB\xBD\xE4",
     .replacing = "\xD6\xED\xB0\xCB\xBD\xE4"},
    {.utf8 = "abc 123\n", .strict = "abc 123\n", .replacing = "abc 123\n"},
    {.utf8 = "━┃▉…",
     .strict = "\xA9\xA5\xA9\xA7\xA8\x81\xA1\xAD",
     .replacing = "\xA9\xA5\xA9\xA7\xA8\x81\xA1\xAD"},
    {.utf8 = "", .strict = "", .replacing = ""},
    // A character GBK lacks: no look-alike, no default character.
    {.utf8 = "剑😀", .strict = std::nullopt, .replacing = "\xBD\xA3??"},
    {.utf8 = "a\xE2\x82", .strict = std::nullopt, .replacing = "a"},  // cut off
    {.utf8 = "\xFF"
             "b",
     .strict = std::nullopt,
     .replacing = "b"},  // no UTF-8 at all
    // Best fit would turn these into plain letters; strict refuses them.
    {.utf8 = "ŝ", .strict = std::nullopt, .replacing = "??"},
    // Private use: code page 936 has it in GBK's user-defined areas, GBK proper does not.
    {.utf8 = "\uE000", .strict = std::nullopt, .replacing = "??"},
};

const struct {
  std::string_view gbk;
  std::optional<std::string_view> strict;
  std::string_view replacing;
} kToUtf8[] = {
    {.gbk = "\xD6\xED\xB0\xCB\xBD\xE4", .strict = "猪八戒", .replacing = "猪八戒"},
    {.gbk = "10000\r\n", .strict = "10000\r\n", .replacing = "10000\r\n"},
    {.gbk = "\xD6", .strict = std::nullopt, .replacing = ""},      // cut off
    {.gbk = "\xD6 1", .strict = std::nullopt, .replacing = " 1"},  // no second byte
    {.gbk = "\xFF\xFF", .strict = std::nullopt, .replacing = ""},
    {.gbk = "\xAA\xA1", .strict = std::nullopt, .replacing = ""},  // user-defined area
};

}  // namespace

TEST(WindowsGbkCodec, ConvertsTheGameTextsToGbkAndRefusesWhatHasNoExactForm) {
  std::unique_ptr<GbkCodec> codec = openGbkCodec();
  ASSERT_NE(codec, nullptr);
  for (const Case& c : kToGbk) {
    SCOPED_TRACE(c.utf8);
    std::optional<std::string> strict = codec->toGbk(c.utf8, GbkPolicy::kStrict);
    EXPECT_EQ(strict.has_value(), c.strict.has_value());
    if (strict && c.strict) {
      EXPECT_EQ(*strict, *c.strict);
    }
    EXPECT_EQ(codec->toGbk(c.utf8, GbkPolicy::kReplacing), std::string(c.replacing));
  }
}

TEST(WindowsGbkCodec, ReadsGbkAndRefusesBrokenCharacters) {
  std::unique_ptr<GbkCodec> codec = openGbkCodec();
  for (const auto& c : kToUtf8) {
    SCOPED_TRACE(c.replacing);
    std::optional<std::string> strict = codec->toUtf8(c.gbk, GbkPolicy::kStrict);
    EXPECT_EQ(strict.has_value(), c.strict.has_value());
    if (strict && c.strict) {
      EXPECT_EQ(*strict, *c.strict);
    }
    EXPECT_EQ(codec->toUtf8(c.gbk, GbkPolicy::kReplacing), std::string(c.replacing));
  }
}
