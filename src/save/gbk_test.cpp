/*
 * Checks both conversions against each other and against fixed bytes, then that one bad character
 * anywhere leaves no result instead of the part before it.
 */
#include "save/gbk.h"

#include <gtest/gtest.h>

#include <string>

TEST(Gbk, GameTextsMakeTheRoundTripToGbkAndBack) {
  const std::string texts[] = {"",
                               "10000",
                               "猪八戒",
                               "巨岩破      ",
                               "─┌┐└┘│ ●◎⊙∩ “”‘’",
                               "文件为空，没有存档内容,请重启游戏\n"};
  for (const std::string& text : texts) {
    std::optional<std::string> gbk = utf8ToGbk(text);
    // Stops here on an empty result, which the next line would dereference.
    ASSERT_TRUE(gbk) << text;
    EXPECT_EQ(gbkToUtf8(*gbk), text);
  }
}

TEST(Gbk, AChineseCharacterBecomesItsTwoGbkBytes) {
  EXPECT_EQ(utf8ToGbk("猪八戒"), "\xD6\xED\xB0\xCB\xBD\xE4");
  EXPECT_EQ(gbkToUtf8("\xD6\xED\xB0\xCB\xBD\xE4\n7"), "猪八戒\n7");
}

TEST(Gbk, BytesThatAreNotGbkGiveNothing) {
  // In the last case 0x7F lies in the gap between GBK's trail bytes, 0x40 to 0x7E and 0x80 to
  // 0xFE.
  const std::string cases[] = {
      "\xFF",          // never a GBK byte
      "\x81\x20",      // a lead byte whose second byte is not a trail byte
      "\xD6\xED\xB0",  // the last character cut in half
      std::string("a\x81\x7F", 3),
  };
  for (const std::string& bytes : cases) EXPECT_EQ(gbkToUtf8(bytes), std::nullopt) << bytes;
}

TEST(Gbk, TextWithoutAGbkFormGivesNothing) {
  EXPECT_EQ(utf8ToGbk("孙悟空\U0001F600"), std::nullopt);  // an emoji
  EXPECT_EQ(utf8ToGbk("\xC3"), std::nullopt);              // not UTF-8 at all
}

TEST(Gbk, LongTextsConvertWhole) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "高老庄\n";
  std::optional<std::string> gbk = utf8ToGbk(text);
  ASSERT_TRUE(gbk);
  // Three characters of two bytes and a one-byte line end make 7 bytes a round, 140000 in all,
  // from 200000 of UTF-8.
  EXPECT_EQ(gbk->size(), 20000u * 7);
  EXPECT_EQ(gbkToUtf8(*gbk), text);
}
