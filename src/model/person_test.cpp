/*
 * Exercises a character record: how it is built, which bag an item lands in, and what copying,
 * restoring or replacing a skill changes and leaves alone. Tests that need a hero get one from
 * hero(), which builds a new record on each call, so changes made in one test cannot reach
 * another.
 */
#include "model/person.h"

#include <gtest/gtest.h>

#include "support/model_printers.h"

namespace {

Person hero() {
  Skill strike("火眼金睛    ", 0, 1, 10, 10);
  Skill heal("七十二变    ", 10, 1, 0, 10);
  Skill blow("凌霄齐天断  ", 0, 1, 999, 10);
  return Person("孙悟空", 50, 50, 60, 100, 100, 100, 1, 0, 200, strike, heal, blow);
}

// A wrong golden row reads as the row: the constructor call that builds it.
TEST(Person, AFailedComparisonPrintsTheRecordsAsTheirConstructorsWouldBuildThem) {
  // The blanks that pad the name stay inside the quotes, so a difference in padding alone can be
  // seen.
  EXPECT_EQ(testing::PrintToString(Item("草木剑        ", "武器", 10, 0, 0, 0, 1, 100)),
            "Item(\"草木剑        \", \"武器\", 10, 0, 0, 0, 1, 100)");
  EXPECT_EQ(testing::PrintToString(Skill("七十二变    ", 10, 1, 0, 10)),
            "Skill(\"七十二变    \", 10, 1, 0, 10)");
  Person monkey = hero();
  monkey.addItem(Item("还魂丹", "物品", 0, 0, 50, 0));
  // The item was built without id and cost, yet prints them as 0, 0.
  EXPECT_EQ(testing::PrintToString(monkey),
            "Person(\"孙悟空\", hp 50/50, mp 100/100, defence 60, attack 100, lv 1, experience 0, "
            "money 200)\n"
            "  Skill(\"火眼金睛    \", 0, 1, 10, 10)\n"
            "  Skill(\"七十二变    \", 10, 1, 0, 10)\n"
            "  Skill(\"凌霄齐天断  \", 0, 1, 999, 10)\n"
            "  itemBag:\n"
            "    Item(\"还魂丹\", \"物品\", 0, 0, 50, 0, 0, 0)\n"
            "  gearBag: (empty)\n"
            "  worn: (empty)");
}

// The struct declares defence first and health last, so arguments given in field order would
// compile and land in the wrong places.
TEST(Person, SkillValueConstructorTakesTheHealFirst) {
  Skill heal("七十二变    ", 10, 1, 0, 10);
  EXPECT_EQ(heal.hp, 10);
  EXPECT_EQ(heal.defence, 1);
  EXPECT_EQ(heal.attack, 0);
  EXPECT_EQ(heal.mp, 10);
}

TEST(Person, DefaultIsEmpty) {
  Person nobody;
  EXPECT_EQ(nobody.name, "");
  EXPECT_EQ(nobody.lv, 0);
  EXPECT_EQ(nobody.hp + nobody.mhp + nobody.mp + nobody.mmp + nobody.money, 0);
  EXPECT_TRUE(nobody.itemBag.empty() && nobody.gearBag.empty() && nobody.worn.empty());
  for (const Skill& skill : nobody.skills) EXPECT_EQ(skill.name, "");
}

TEST(Person, BossConstructorPutsItsDropsInTheItemBagInOrder) {
  Skill none;
  Item first("还魂丹", "物品", 0, 0, 0, 50);
  Item second("蟠桃", "物品", 0, 0, 50, 0);
  Person boss("六耳猕猴", 100, 100, 5, 15, 30, 30, 0, 20, 20, none, none, none, first, second);
  // Vectors compare position by position, so swapped drops would fail.
  EXPECT_EQ(boss.itemBag, (std::vector<Item>{first, second}));
  EXPECT_TRUE(boss.gearBag.empty());
}

TEST(Person, TakeItemRoutesByCategory) {
  struct Case {
    const char* category;
    bool toItemBag;
  };
  // The category must match exactly: an empty one, or 物品 with a trailing blank, goes to the gear
  // bag.
  const Case cases[] = {{"物品", true},  {"武器", false}, {"防具", false},
                        {"饰品", false}, {"", false},     {"物品 ", false}};
  for (const auto& c : cases) {
    Person person = hero();
    person.takeItem(Item("x", c.category, 0, 0, 0, 0));
    EXPECT_EQ(person.itemBag.size(), c.toItemBag ? 1u : 0u) << c.category;
    EXPECT_EQ(person.gearBag.size(), c.toItemBag ? 0u : 1u) << c.category;
  }
}

TEST(Person, CopiesOwnTheirBags) {
  Person original = hero();
  original.addItem(Item("妙药", "物品", 0, 0, 0, 300));
  original.addGear(Item("草木剑", "武器", 10, 0, 0, 0));
  Person copy = original;
  EXPECT_EQ(copy, original);
  // One change empties a list and the other edits an element in place, so a copy that shared
  // either with the original would be noticed.
  copy.itemBag.clear();
  copy.gearBag[0].addAttack = 99;
  EXPECT_EQ(original.itemBag.size(), 1u);
  EXPECT_EQ(original.gearBag[0].addAttack, 10);
}

TEST(Person, MoneyAfterLeavesTheCoinsToTheCaller) {
  Person person = hero();
  EXPECT_EQ(person.moneyAfter(150), 50);
  EXPECT_EQ(person.money, 200);
}

TEST(Person, SetSkillReplacesOnlyItsSlot) {
  Person person = hero();
  Person before = person;
  Skill cure("回复        ", 50, 0, 0, 10);
  // Slots count from 0, so 2 is the last of the three; setSkill() uses at(), which throws for a
  // slot outside the array.
  person.setSkill(cure, 2);
  EXPECT_EQ(person.skills[2], cure);
  EXPECT_EQ(person.skills[0], before.skills[0]);
  EXPECT_EQ(person.skills[1], before.skills[1]);
}

TEST(Person, RestoreAndRestoreStats) {
  Person person = hero();
  person.hp = 3;
  person.mp = 4;
  person.restore();
  EXPECT_EQ(person.hp, 50);
  EXPECT_EQ(person.mp, 100);
  // Five different values, so two arguments stored in each other's place would show.
  person.restoreStats(7, 8, 9, 10, 11);
  EXPECT_EQ(person.money, 7);
  EXPECT_EQ(person.lv, 8);
  EXPECT_EQ(person.experience, 9);
  EXPECT_EQ(person.mhp, 10);
  EXPECT_EQ(person.mmp, 11);
  // restoreStats() sets the maximum but not the current value: health stays at 50 although the
  // maximum is now 10.
  EXPECT_EQ(person.hp, 50);
}

}  // namespace
