/*
 * Compares the fight screen with text assembled from the same gauge and portrait functions the
 * panels use. That fixes the order, the cursor moves and the wording, while the look of gauges and
 * pictures is left out of it.
 */
#include "console/fight_panels.h"

#include <gtest/gtest.h>

#include <string>

#include "console/portraits.h"
#include "console/status_panel.h"

namespace {

const Skill kStrike("重击        ", 0, 1, 30, 10);
const Skill kMend("回春        ", 20, 1, 0, 10);
const Skill kSmash("碎石        ", 0, 1, 200, 10);

// Level 1 and the three skills are fixed, so the tests vary just the name and the gauge figures.
Person fighter(std::string name, int hp, int mhp, int defence, int attack, int mp, int mmp) {
  return Person(std::move(name), hp, mhp, defence, attack, mp, mmp, 1, 0, 0, kStrike, kMend,
                kSmash);
}

TEST(FightPanels, ShowBothPanelsThePictureAndTheMenu) {
  Person player = fighter("猪八戒", 37, 50, 6, 100, 100, 100);
  Person opponent = fighter("石精", 800, 800, 20, 30, 150, 300);
  // One string serves both sides, as both fighters carry the same skills; the blanks that end the
  // names keep the entries apart.
  const std::string skills = "技能1：重击        技能2：回春        技能3：碎石        \n";
  const std::string expected = "【猪八戒】LV.1\n" + hpGauge(37, 50) + mpGauge(100, 100) + skills +
                               "\n" + "\x1b[1;63H【石精】LV.1\n" + "\x1b[2;63H" +
                               hpGauge(800, 800) + "\x1b[3;63H" + mpGauge(150, 300) + "\x1b[4;63H" +
                               skills + showPortrait('2') + "\x1b[1;33mA.普通攻击\n\x1b[0m" +
                               "\x1b[1;33m1.重击        2.回春        3.碎石        \n\x1b[0m" +
                               "\x1b[1;33mP.使用道具    0.逃跑\x1b[0m";
  EXPECT_EQ(fightPanels(player, opponent, '2') + battleMenu(player), expected);
}

// The picture closes the panels and the player's name opens them, so checking both ends is enough
// to tell that neither moved.
TEST(FightPanels, ThePictureIsTheHerosWhoeverStrikes) {
  const Person a = fighter("甲", 1, 1, 0, 0, 1, 1);
  const Person b = fighter("乙", 1, 1, 0, 0, 1, 1);
  for (char key : {'1', '2', '3', '4'}) {
    const std::string panels = fightPanels(a, b, key);
    EXPECT_TRUE(panels.ends_with(showPortrait(key))) << key;
    EXPECT_TRUE(panels.starts_with("【甲】LV.1\n")) << key;
  }
}

}  // namespace
