/*
 * Checks the roster that buildBosses makes from the content tables: its order, the starting state
 * each boss shares, and the skills and drops of chosen rows. The later tests cover byName, which
 * must hand back the roster's own record for an exact name and throw for any other.
 */
#include "content/bosses.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/model_printers.h"
#include "text/width.h"

namespace {

TEST(Bosses, TheRosterHoldsTheGuardiansInTableOrder) {
  const std::vector<std::string> names = {"六耳猕猴",
                                          "东海龙王",
                                          "金池长老",
                                          "熊黑",
                                          "白衣修士",
                                          "灵虚子",
                                          "黄风怪",
                                          "镇元子",
                                          "白骨精",
                                          "黄袍怪",
                                          "金银双角",
                                          "红孩儿",
                                          "铁扇公主",
                                          "蜘蛛精",
                                          "白龙马",
                                          "辟尘大王",
                                          "避暑大王",
                                          "玉兔（异化版）",
                                          "如来佛祖（黑化版）"};
  const BossRoster roster = buildBosses();
  // A wrong count ends the test here, since the loop below indexes the roster by the length of the
  // list.
  ASSERT_EQ(roster.bosses.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(roster.bosses[i].name, names[i]);
}

TEST(Bosses, EveryBossStartsFullAtLevelZeroWithTwoDropsAndPaddedSkills) {
  // The loop binds to a member of the temporary roster, which keeps the whole roster alive until
  // the loop ends.
  for (const Person& boss : buildBosses().bosses) {
    EXPECT_EQ(boss.hp, boss.mhp) << boss.name;
    EXPECT_EQ(boss.mp, boss.mmp) << boss.name;
    EXPECT_GT(boss.mhp, 0) << boss.name;
    EXPECT_EQ(boss.lv, 0) << boss.name;
    ASSERT_EQ(boss.itemBag.size(), 2u) << boss.name;
    for (const Item& drop : boss.itemBag) {
      EXPECT_EQ(drop.id, 0) << drop.name;
      EXPECT_EQ(drop.cost, 0) << drop.name;
      // Drop names carry no blanks at the end, unlike skill names, which are padded to fill a
      // cell.
      EXPECT_EQ(trimTrailingBlanks(drop.name), drop.name);
    }
    EXPECT_TRUE(boss.gearBag.empty()) << boss.name;
    EXPECT_TRUE(boss.worn.empty()) << boss.name;
    // Width is counted in columns, not bytes: "回复" takes four and its eight blanks bring it to 12.
    for (const Skill& skill : boss.skills) EXPECT_EQ(gbkWidth(skill.name), 12) << skill.name;
  }
}

// Looks at the third skill and the first drop, so a row that picked up another row's names, or its
// own in the wrong order, would fail.
TEST(Bosses, RowsKeepTheirOwnSkillsAndDrops) {
  struct Case {
    std::string boss;
    Skill lastSkill;
    Item firstDrop;
  };
  // Skill values run hp, defence, attack, mp; item values run attack, defence, hp, mp.
  const std::vector<Case> cases = {
      {"黄风怪", Skill("防守反击    ", 0, 10, 50, 10), Item("三股钢叉", "武器", 10, 0, 50, 10)},
      {"黄袍怪", Skill("回复        ", 50, 0, 0, 10), Item("舍利子玲珑内丹", "物品", 20, 0, 0, 0)},
      {"金银双角", Skill("回复        ", 50, 0, 0, 10), Item("紫金红葫芦", "饰品", 20, 20, 50, 20)},
      {"如来佛祖（黑化版）", Skill("如来        ", 0, 0, 400, 100),
       Item("妙药", "物品", 0, 0, 0, 300)},
  };
  const BossRoster roster = buildBosses();
  for (const Case& c : cases) {
    const Person& boss = roster.byName(c.boss);
    EXPECT_EQ(boss.skills[2], c.lastSkill) << c.boss;
    ASSERT_FALSE(boss.itemBag.empty()) << c.boss;
    EXPECT_EQ(boss.itemBag[0], c.firstDrop) << c.boss;
  }
}

TEST(Bosses, TheDarkenedBuddhaPaysNothing) {
  // Takes a copy, because byName returns a reference into a roster that is gone at the end of this
  // statement.
  const Person buddha = buildBosses().byName("如来佛祖（黑化版）");
  EXPECT_EQ(buddha.experience, 0);
  EXPECT_EQ(buddha.money, 0);
  EXPECT_EQ(buddha.skills[1], Skill("真佛        ", 600, 0, 0, 66));
}

TEST(Bosses, ByNameFindsEveryBossByItsExactName) {
  const BossRoster roster = buildBosses();
  EXPECT_EQ(roster.byName("红孩儿").attack, 155);
  // Comparing addresses shows that byName returns the stored record and not an equal copy. As it
  // stops at the first match, a repeated name would fail here too.
  for (const Person& boss : roster.bosses) EXPECT_EQ(&roster.byName(boss.name), &boss);
}

TEST(Bosses, ANameNoBossHasIsAFaultOfTheGame) {
  const BossRoster roster = buildBosses();
  // The first name differs from a real one only by its final blank: the lookup trims nothing.
  for (const char* name : {"红孩儿 ", "", "nobody"}) {
    EXPECT_THROW(roster.byName(name), std::logic_error) << name;
  }
}

}  // namespace
