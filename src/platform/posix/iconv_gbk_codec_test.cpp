#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "text/gbk_codec.h"
#include "text/utf8.h"

namespace {

class IconvGbkCodec : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(codec, nullptr) << "this system has no GBK converter"; }
  std::optional<std::string> toGbk(std::string_view utf8, GbkPolicy policy = GbkPolicy::kStrict) {
    return codec->toGbk(utf8, policy);
  }
  std::optional<std::string> toUtf8(std::string_view gbk, GbkPolicy policy = GbkPolicy::kStrict) {
    return codec->toUtf8(gbk, policy);
  }
  std::unique_ptr<GbkCodec> codec = openGbkCodec();
};

TEST_F(IconvGbkCodec, GameTextsMakeTheRoundTripToGbkAndBack) {
  const std::string texts[] = {"",
                               "10000",
                               "猪八戒",
                               "巨岩破      ",
                               "─┌┐└┘│ ●◎⊙∩ “”‘’",
                               "文件为空，没有存档内容,请重启游戏\n"};
  for (GbkPolicy policy : {GbkPolicy::kStrict, GbkPolicy::kReplacing}) {
    for (const std::string& text : texts) {
      std::optional<std::string> gbk = toGbk(text, policy);
      ASSERT_TRUE(gbk) << text;
      EXPECT_EQ(toUtf8(*gbk, policy), text);
    }
  }
}

TEST_F(IconvGbkCodec, AChineseCharacterBecomesItsTwoGbkBytes) {
  EXPECT_EQ(toGbk("猪八戒"), "\xD6\xED\xB0\xCB\xBD\xE4");
  EXPECT_EQ(toUtf8("\xD6\xED\xB0\xCB\xBD\xE4\n7"), "猪八戒\n7");
}

TEST_F(IconvGbkCodec, TheFirstAndLastTrailBytesOfEachRunAreCharactersAndTheirNeighboursAreNot) {
  // A trail byte runs from 40 to 7E and from 80 to FE.
  struct Case {
    std::string bytes;
    std::string text;  // empty: no character
  };
  const Case cases[] = {
      {.bytes = "\x81\x3F", .text = ""},   {.bytes = "\x81\x40", .text = "丂"},
      {.bytes = "\x81\x7E", .text = "亊"}, {.bytes = "\x81\x7F", .text = ""},
      {.bytes = "\x81\x80", .text = "亐"}, {.bytes = "\x81\xFE", .text = "侢"},
      {.bytes = "\x81\xFF", .text = ""},   {.bytes = "\xF7\xFE", .text = "齄"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    if (c.text.empty()) {
      EXPECT_EQ(toUtf8(c.bytes), std::nullopt);
      continue;
    }
    EXPECT_EQ(toUtf8(c.bytes + "\n"), c.text + "\n");
    EXPECT_EQ(toGbk(c.text + "\n"), c.bytes + "\n");
  }
}

TEST_F(IconvGbkCodec, BytesThatAreNotGbkGiveNothingStrictAndAreDroppedReplacing) {
  struct Case {
    std::string bytes;
    std::string replaced;
  };
  const Case cases[] = {
      {.bytes = "\xFF", .replaced = ""},            // never a GBK byte
      {.bytes = "\x81\x20", .replaced = " "},       // a lead byte without its trail byte
      {.bytes = "\xD6\xED\xB0", .replaced = "猪"},  // the last character cut in half
      {.bytes = std::string("a\x81\x7F", 3), .replaced = "a\x7F"},
      {.bytes = "\x81\x30\x81\x30z", .replaced = "z"},  // a GB18030 character beyond GBK, whole
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toUtf8(c.bytes), std::nullopt) << c.bytes;
    EXPECT_EQ(toUtf8(c.bytes, GbkPolicy::kReplacing), c.replaced) << c.bytes;
  }
}

TEST_F(IconvGbkCodec, ACharacterGbkLacksGivesNothingStrictAndTwoQuestionMarksReplacing) {
  EXPECT_EQ(toGbk("孙悟空\U0001F600"), std::nullopt);  // an emoji
  EXPECT_EQ(toGbk("\xC3"), std::nullopt);              // not UTF-8 at all
  EXPECT_EQ(toGbk("a😀中b", GbkPolicy::kReplacing),
            "a??\xD6\xD0"
            "b");
  EXPECT_EQ(toGbk("a\xFF"
                  "b\xE4\xB8",
                  GbkPolicy::kReplacing),
            "ab");
}

TEST_F(IconvGbkCodec, EachCharacterGivesItsOwnBytesEveryTimeItComes) {
  // Every common Chinese character, twice over: far more characters than the
  // codec keeps, so many meet in one place and push each other out.
  std::string text;
  for (char32_t code = 0x4E00; code <= 0x9FA5; ++code) {
    appendUtf8(text, code);
  }
  std::optional<std::string> gbk = toGbk(text + text);
  ASSERT_TRUE(gbk);
  ASSERT_EQ(gbk->size(), 20902u * 2 * 2);
  EXPECT_EQ(toUtf8(*gbk), text + text);
  EXPECT_EQ(gbk->substr(0, 20902 * 2), gbk->substr(20902 * 2));
}

TEST_F(IconvGbkCodec, CharactersOfOtherLengthsKeepTheirBytesTheSecondTime) {
  struct Case {
    std::string text;
    std::string gbk;
  };
  const Case cases[] = {
      // Two bytes in either: the GBK is as long as the text.
      {.text = "·×é", .gbk = "\xA1\xA4\xA1\xC1\xA8\xA6"},
      {.text = "€", .gbk = "\x80"},  // three bytes in UTF-8, one in GBK
      {.text = "—中", .gbk = "\xA1\xAA\xD6\xD0"},
  };
  for (const Case& c : cases) {
    for (int time = 1; time <= 2; ++time) {
      SCOPED_TRACE(c.text + " #" + std::to_string(time));
      EXPECT_EQ(toGbk(c.text), c.gbk);
      EXPECT_EQ(toGbk(c.text + "a" + c.text, GbkPolicy::kReplacing), c.gbk + "a" + c.gbk);
    }
  }
}

TEST_F(IconvGbkCodec, WhatFailedOnceFailsAgainAndAKnownCharacterCutShortIsNone) {
  ASSERT_EQ(toGbk("中"), "\xD6\xD0");
  for (int time = 1; time <= 2; ++time) {
    SCOPED_TRACE(time);
    EXPECT_EQ(toGbk("😀😀", GbkPolicy::kReplacing), "????");
    EXPECT_EQ(toGbk("😀"), std::nullopt);
    // The first two bytes of 中, then 中 whole: the cut one is dropped.
    EXPECT_EQ(toGbk("\xE4\xB8\xE4\xB8\xAD", GbkPolicy::kReplacing), "\xD6\xD0");
    EXPECT_EQ(toGbk("\xE4\xB8"), std::nullopt);
    EXPECT_EQ(toGbk("a\xE4\xB8", GbkPolicy::kReplacing), "a");
    // A text that ends inside 中, though the bytes after it would complete it.
    const std::string_view cut = std::string_view("\xE4\xB8\xAD\xE4\xB8\xAD").substr(0, 5);
    EXPECT_EQ(toGbk(cut, GbkPolicy::kReplacing), "\xD6\xD0");
    EXPECT_EQ(toGbk(cut), std::nullopt);
  }
}

TEST_F(IconvGbkCodec, LongTextsConvertWhole) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "高老庄\n";
  std::optional<std::string> gbk = toGbk(text);
  ASSERT_TRUE(gbk);
  EXPECT_EQ(gbk->size(), 20000u * 7);
  EXPECT_EQ(toUtf8(*gbk), text);
}

}  // namespace
