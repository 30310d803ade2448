/*
 * Tries the three predicates at the edges of their ranges, where a bound off by one would show,
 * and calls them directly with no converter involved.
 */
#include "text/gbk_agreement.h"

#include <gtest/gtest.h>

#include <string>

TEST(GbkAgreement, LeavesOutThePrivateUseAreaAndNothingBesideIt) {
  EXPECT_FALSE(isPrivateUse(0xDFFF));
  EXPECT_TRUE(isPrivateUse(0xE000));
  EXPECT_TRUE(isPrivateUse(0xF8FF));
  EXPECT_FALSE(isPrivateUse(0xF900));  // 豈, a compatibility ideograph GBK has
}

TEST(GbkAgreement, LeavesOutWhatOnlyGb18030FillsToTheByte) {
  struct Case {
    uint16_t pair;
    bool left;
  };
  // 0xA8BD lies in the gap between the one-value ranges at 0xA8BC and 0xA8BF, so joining those two
  // into one range fails here.
  const Case cases[] = {
      {0xA2E2, false}, {0xA2E3, true},  {0xA2E4, false}, {0xA3A0, true},  {0xA6D8, false},
      {0xA6D9, true},  {0xA6DF, true},  {0xA6E0, false}, {0xA6EC, true},  {0xA6ED, true},
      {0xA6F3, true},  {0xA8BC, true},  {0xA8BD, false}, {0xA8BF, true},  {0xA988, false},
      {0xA989, true},  {0xA995, true},  {0xA996, false}, {0xFE4F, false}, {0xFE50, true},
      {0xFEA0, true},  {0xFEA1, false}, {0xD6D0, false},  // 中
  };
  for (const Case& c : cases) EXPECT_EQ(gb18030Only(c.pair), c.left) << std::hex << c.pair;
}

TEST(GbkAgreement, KnowsAFourByteCharacterByItsDigits) {
  struct Case {
    std::string bytes;
    bool four;
  };
  // The digits run from 0x30 to 0x39, which makes 0x2F and 0x3A the nearest misses. The case
  // ending in z shows that bytes after the fourth do not matter.
  const Case cases[] = {
      {"\x81\x30\x81\x30", true},  {"\xFE\x39\xFE\x39z", true}, {"\x81\x30\x81", false},
      {"\x80\x30\x81\x30", false}, {"\xFF\x30\x81\x30", false}, {"\x81\x2F\x81\x30", false},
      {"\x81\x3A\x81\x30", false}, {"\x81\x30\x80\x30", false}, {"\x81\x30\x81\x3A", false},
      {"\xD6\xD0\xCE\xC4", false},  // 中文, two pairs
  };
  for (const Case& c : cases) EXPECT_EQ(startsFourByteCharacter(c.bytes), c.four) << c.bytes;
}
