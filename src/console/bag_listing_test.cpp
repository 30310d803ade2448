/*
 * Fixes the exact text of both bag listings for a hero with filled bags and for the same hero with
 * empty ones.
 */
#include "console/bag_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

Person monkeyLike() {
  return Person("孙悟空", 50, 50, 60, 100, 100, 100, 1, 0, 10000,
                Skill("火眼金睛    ", 0, 1, 10, 10), Skill("七十二变    ", 10, 1, 0, 10),
                Skill("凌霄齐天断  ", 0, 1, 999, 10));
}

// The order of adding matters: the listings number the items in that order.
Person withBags() {
  Person person = monkeyLike();
  person.addItem(Item("妙药", "物品", 0, 0, 0, 300, 9, 150));
  person.addItem(Item("还魂丹", "物品", 0, 0, 50, 0, 3, 50));
  person.addGear(Item("马宫指环", "饰品", 0, 10, 20, 30));
  person.addGear(Item("草木剑", "武器", 10, 0, 0, 0, 2, 100));
  return person;
}

// Not all of an item's numbers reach its line: the ring is built with 10, 20 and 30, and the 20
// alone is shown.
TEST(BagListings, NumbersItemsWithAFullStopAndGearWithAFullStopAndABlank) {
  EXPECT_EQ(showItemBag(withBags()),
            "玩家 孙悟空 的物品背包中有：\n"
            "1.妙药 增加法力：300\n"
            "2.还魂丹 增加血量：50\n");
  EXPECT_EQ(showGearBag(withBags()),
            "玩家 孙悟空 的装备背包中有以下物品：\n"
            "1. 马宫指环 增加血量：20\n"
            "2. 草木剑 增加攻击：10\n");
}

TEST(BagListings, AnEmptyBagShowsTheHeadingAlone) {
  EXPECT_EQ(showItemBag(monkeyLike()), "玩家 孙悟空 的物品背包中有：\n");
  EXPECT_EQ(showGearBag(monkeyLike()), "玩家 孙悟空 的装备背包中有以下物品：\n");
}

}  // namespace
