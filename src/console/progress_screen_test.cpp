/*
 * Compares the whole progress screen with literal text, then only the wording for an unbeaten last
 * guardian.
 */
#include "console/progress_screen.h"

#include <gtest/gtest.h>

#include "console/colour.h"

namespace {

TEST(ProgressScreen, ShowsTheHeroTheCountTheLastGuardianAndEveryPlaceInTwoColumns) {
  Person hero;
  hero.name = "沙悟净";
  hero.lv = 3;
  hero.money = 120;
  // Three places, an odd number, leave the second row without a right-hand entry.
  Progress progress{
      .places = {{"流沙河", "灵虚子", 2}, {"大唐", "白衣修士", 0}, {"龙宫", "东海龙王", 1}},
      .guardiansBeaten = 2,
      .guardians = 3,
      .lastGuardian = "东海龙王",
      .lastPlace = "龙宫",
      .lastBeaten = true};
  // The first entry is 3 + 12 + 20 + 5 = 40 columns wide, so 18 blanks bring it to 58.
  EXPECT_EQ(progressScreen(hero, progress),
            coloured(Colour::kCyan, " 战绩") +
                "\n【沙悟净】LV.3  金币：120\n已击败的守护者：2/3\n最后的守护者：" +
                coloured(Colour::kGreen, "东海龙王") + "（龙宫）已被击败！\n\n" +
                "● 流沙河      灵虚子              胜2次" + std::string(18, ' ') +
                "● 龙宫        东海龙王            胜1次\n" + "○ 大唐        白衣修士\n" +
                "\n●：在这个地点战胜过守护者，后面是胜利的次数  ○：还没有\n按0返回");
  progress.lastBeaten = false;
  EXPECT_NE(progressScreen(hero, progress).find("（龙宫）尚未被击败\n"), std::string::npos);
}

}  // namespace
