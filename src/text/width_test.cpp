#include "text/width.h"

#include <gtest/gtest.h>

#include <string>

TEST(Width, AsciiTakesOneColumnAndEveryOtherCharacterTwo) {
  struct Case {
    std::string text;
    int width;
  };
  const Case cases[] = {
      {"", 0},           {"abc 123", 7},
      {"金币", 4},       {"金币：100", 9},  // a full-width colon is two columns
      {"━━", 4},                            // box drawing counts as its GBK bytes
      {"\U0001F600", 2},                    // four bytes of UTF-8, still one wide character
      {"\xC3\xA9x", 3},                     // two bytes of UTF-8
  };
  for (const Case& c : cases) EXPECT_EQ(gbkWidth(c.text), c.width) << c.text;
}

TEST(Width, IsKnownWhileCompiling) {
  static_assert(gbkWidth("回复        ") == 12);
  static_assert(trimTrailingBlanks("回复  ") == "回复");
}

TEST(Width, PadRightFillsToTheColumnAndKeepsAWiderTextWhole) {
  EXPECT_EQ(padRight("回复", 6), "回复  ");
  EXPECT_EQ(padRight("回复", 4), "回复");  // exactly as wide: nothing added
  EXPECT_EQ(padRight("回复", 3), "回复");  // wider: kept whole
  EXPECT_EQ(padRight("", 2), "  ");
}

TEST(Width, TrimTrailingBlanksKeepsLeadingAndInnerBlanks) {
  EXPECT_EQ(trimTrailingBlanks(" 草木 剑   "), " 草木 剑");
  EXPECT_EQ(trimTrailingBlanks("    "), "");
  EXPECT_EQ(trimTrailingBlanks(""), "");
  EXPECT_EQ(trimTrailingBlanks("剑"), "剑");
}
