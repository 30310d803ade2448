/*
 * Pins down what an item says about itself in a bag listing and what its constructors leave in the
 * fields. The listing cases fix the order in which bonuses are tried: health, then attack, mana
 * and defence.
 */
#include "model/item.h"

#include <gtest/gtest.h>

#include "support/model_printers.h"

namespace {

TEST(Item, ShowNamesTheFirstBonusThatIsNotZero) {
  struct Case {
    Item item;
    std::string line;
  };
  // A negative bonus counts too, so health -5 wins over attack 7; with no bonus the line ends in
  // defence 0.
  const Case cases[] = {
      {Item("马宫指环", "饰品", 0, 10, 20, 30), "马宫指环 增加血量：20\n"},
      {Item("坏药", "物品", 7, 0, -5, 0), "坏药 增加血量：-5\n"},
      {Item("草木剑", "武器", 10, 3, 0, 9), "草木剑 增加攻击：10\n"},
      {Item("妙药", "物品", 0, 4, 0, 300), "妙药 增加法力：300\n"},
      {Item("烈焰铠", "防具", 0, 10, 0, 0), "烈焰铠 增加防御：10\n"},
      {Item("佛经", "物品", 0, 0, 0, 0), "佛经 增加防御：0\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.item.show(), c.line);
}

TEST(Item, ConstructorsFillEveryField) {
  Item placeholder;
  EXPECT_EQ(placeholder.name, "无");
  EXPECT_EQ(placeholder.description, "");
  EXPECT_EQ(placeholder.addHP, 0);

  Item drop("金箍棒", "武器", 100, 0, 0, 0);
  EXPECT_EQ(drop.id, 0);
  EXPECT_EQ(drop.cost, 0);

  Item good("烈焰铠", "防具", 0, 10, 0, 0, 2, 150);
  EXPECT_EQ(good.id, 2);
  EXPECT_EQ(good.cost, 150);
  EXPECT_NE(good, Item("烈焰铠", "防具", 0, 10, 0, 0, 2, 151));
}

}  // namespace
