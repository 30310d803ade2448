/*
 * Checks the four heroes that the keys '1' to '4' create: their figures, skills, starting pack and
 * home. The key leads to a name through createHero or heroName, and homePlace goes on from that
 * name, so the tests also hold the names on both paths together. The last test follows the chain
 * to the end and looks each home up in the built world.
 */
#include "content/heroes.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "content/bosses.h"
#include "content/world.h"
#include "support/model_printers.h"
#include "text/width.h"

namespace {

TEST(Heroes, EachKeyBuildsItsHeroWithItsSkills) {
  struct Case {
    char key;
    std::string name;
    int defence;
    std::array<Skill, 3> skills;
  };
  // Skill values run hp, defence, attack, mp, so the third skill of key '1' has 999 attack and
  // costs 10 mp.
  const std::vector<Case> cases = {
      {'1',
       "孙悟空",
       60,
       {Skill("火眼金睛    ", 0, 1, 10, 10), Skill("七十二变    ", 10, 1, 0, 10),
        Skill("凌霄齐天断  ", 0, 1, 999, 10)}},
      {'2',
       "猪八戒",
       6,
       {Skill("巨岩破      ", 0, 1, 10, 10), Skill("战意怒吼    ", 10, 1, 0, 10),
        Skill("土魔刺      ", 0, 1, 200, 10)}},
      {'3',
       "沙悟净",
       6,
       {Skill("半月旋      ", 0, 1, 10, 10), Skill("毒阵        ", 10, 1, 0, 10),
        Skill("木魔舞      ", 0, 1, 200, 10)}},
      {'4',
       "唐三藏",
       6,
       {Skill("玄冰破      ", 0, 1, 10, 10), Skill("天降甘露    ", 10, 1, 0, 10),
        Skill("水魔爆      ", 0, 1, 200, 10)}},
  };
  for (const Case& c : cases) {
    const Person hero = createHero(c.key);
    EXPECT_EQ(hero.name, c.name) << c.key;
    // homePlace is asked by name, so the carousel's name and the created hero's must be the same
    // text.
    EXPECT_EQ(heroName(c.key), c.name) << c.key;
    EXPECT_EQ(hero.defence, c.defence) << c.key;
    EXPECT_EQ(hero.hp, 50) << c.key;
    EXPECT_EQ(hero.mhp, 50) << c.key;
    EXPECT_EQ(hero.attack, 100) << c.key;
    EXPECT_EQ(hero.mp, 100) << c.key;
    EXPECT_EQ(hero.mmp, 100) << c.key;
    EXPECT_EQ(hero.lv, 1) << c.key;
    EXPECT_EQ(hero.experience, 0) << c.key;
    EXPECT_EQ(hero.money, 10000) << c.key;
    EXPECT_EQ(hero.skills, c.skills) << c.key;
    // "凌霄齐天断" takes ten columns and needs two blanks to reach 12, where a two-character name needs
    // eight.
    for (const Skill& skill : hero.skills) EXPECT_EQ(gbkWidth(skill.name), 12) << skill.name;
  }
}

TEST(Heroes, EveryHeroSetsOutWithTheSameSevenItemsAndWearsNothing) {
  // After the four bonuses come the id and the cost: the first item has id 9 and costs 150. The
  // order within each bag counts as well.
  const std::vector<Item> items = {Item("妙药", "物品", 0, 0, 0, 300, 9, 150),
                                   Item("还魂丹", "物品", 0, 0, 50, 0, 3, 50),
                                   Item("法力药剂", "物品", 0, 0, 0, 20, 4, 50)};
  const std::vector<Item> gear = {
      Item("马宫指环", "饰品", 0, 10, 20, 30), Item("草木剑", "武器", 10, 0, 0, 0, 2, 100),
      Item("烈焰铠", "防具", 0, 10, 0, 0, 1, 150), Item("行者棍", "武器", 10, 0, 0, 0)};
  for (char key : {'1', '2', '3', '4'}) {
    const Person hero = createHero(key);
    EXPECT_EQ(hero.itemBag, items) << key;
    EXPECT_EQ(hero.gearBag, gear) << key;
    EXPECT_TRUE(hero.worn.empty()) << key;
  }
}

// The extra item is none of the starting ones, so three items afterwards mean that nothing of the
// first hero's bag was carried over.
TEST(Heroes, ChoosingAgainReplacesTheWholeHero) {
  Person player = createHero('1');
  player.addItem(Item("蟠桃", "物品", 0, 0, 50, 0));
  player = createHero('2');
  EXPECT_EQ(player.name, "猪八戒");
  EXPECT_EQ(player.itemBag.size(), 3u);
  EXPECT_EQ(player.gearBag.size(), 4u);
}

TEST(Heroes, OnlyTheFourKeysNameAHero) {
  // '0' and '5' lie just outside the range of hero keys on either side.
  for (char key : {'0', '5', 'a', ' '}) EXPECT_TRUE(heroName(key).empty()) << key;
}

TEST(Heroes, EachHeroStartsAtItsHome) {
  struct Case {
    std::string hero;
    std::string home;
  };
  const std::vector<Case> cases = {
      {"孙悟空", "花果山"}, {"猪八戒", "高老庄"}, {"沙悟净", "流沙河"}, {"唐三藏", "大唐"}};
  for (const Case& c : cases) {
    // Stops the test before the next line dereferences an empty optional.
    ASSERT_TRUE(homePlace(c.hero).has_value()) << c.hero;
    EXPECT_EQ(*homePlace(c.hero), c.home);
  }
  // The name must match exactly: a blank at the end is enough to miss, and a guardian's name has
  // no home.
  for (const std::string name : {"", "孙悟空 ", "六耳猕猴"}) {
    EXPECT_FALSE(homePlace(name).has_value()) << name;
  }
}

TEST(Heroes, EveryHomeIsAPlaceOnTheMaps) {
  const WorldMap world = buildWorld(buildBosses());
  for (char key = '1'; key <= '4'; ++key) {
    // A key without a home falls back to the empty name, which the checks below then look up in
    // the world.
    const std::string_view home = homePlace(heroName(key)).value_or("");
    EXPECT_EQ(world.find(home).name, home) << key;
    // A home needs at least one neighbour, or the hero could not travel on from it.
    EXPECT_FALSE(world.find(home).neighbours.empty()) << home;
  }
}

}  // namespace
