/*
 * Checks the list fillShop produces: its full contents in order, the link between ids and
 * positions, and that filling leaves earlier entries alone. Most tests start from filledShop,
 * which fills a new list each time, so no test sees another's changes.
 */
#include "content/shop_goods.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/width.h"

namespace {

std::vector<Item> filledShop() {
  std::vector<Item> shop;
  fillShop(shop);
  return shop;
}

TEST(ShopGoods, TheShopHoldsItsGoodsInOrder) {
  // clang-format off
  const std::vector<Item> goods = {
      Item("草木剑        ", "武器", 10, 0, 0, 0, 1, 100),
      Item("烈焰铠        ", "防具", 0, 10, 0, 0, 2, 150),
      Item("还魂丹        ", "物品", 0, 0, 50, 0, 3, 50),
      Item("法力药剂      ", "物品", 0, 0, 0, 20, 4, 50),
      Item("妙药          ", "物品", 0, 0, 0, 300, 5, 150),
      Item("灵丹          ", "物品", 0, 0, 500, 0, 6, 150),
      Item("灵丹          ", "物品", 0, 0, 500, 0, 7, 150),
      Item("蟠桃          ", "物品", 0, 0, 50, 0, 8, 30),
      Item("九齿钉耙      ", "武器", 10, 0, 0, 0, 9, 200),
      Item("金箍棒        ", "武器", 100, 0, 0, 0, 10, 200),
      Item("唐僧的袈裟    ", "物品", 0, 0, 0, 0, 11, 400),
      Item("三股钢叉      ", "武器", 10, 0, 50, 10, 12, 200),
      Item("蘸钢刀        ", "武器", 15, 100, 50, 0, 13, 250),
      Item("满堂红        ", "物品", 0, 200, 70, 0, 14, 200),
      Item("紫金红葫芦    ", "饰品", 20, 20, 50, 20, 15, 300),
      Item("三昧真火      ", "物品", 20, 15, 50, 25, 16, 300),
      Item("芭蕉扇        ", "物品", 0, 0, 0, 0, 17, 300),
      Item("舍利子玲珑内丹", "物品", 20, 0, 0, 0, 18, 300),
  };
  // clang-format on
  EXPECT_EQ(filledShop(), goods);
}

TEST(ShopGoods, IdsFollowThePositionsAndNamesFillFourteenColumns) {
  const std::vector<Item> shop = filledShop();
  for (size_t i = 0; i < shop.size(); ++i) {
    EXPECT_EQ(shop[i].id, static_cast<int16_t>(i + 1)) << i;
    // A name of seven Chinese characters, such as 舍利子玲珑内丹, fills the fourteen columns without
    // blanks; one of three needs eight.
    EXPECT_EQ(gbkWidth(shop[i].name), 14) << shop[i].name;
  }
}

TEST(ShopGoods, TheTwoElixirsDifferOnlyInTheirIds) {
  const std::vector<Item> shop = filledShop();
  // Position 6 holds id 7. This is a copy, so giving it id 6 leaves the list as it was, and the
  // comparison with position 5 then covers the remaining values.
  Item seventh = shop.at(6);
  EXPECT_EQ(seventh.id, 7);
  seventh.id = 6;
  EXPECT_EQ(seventh, shop.at(5));
}

TEST(ShopGoods, FillingAppendsAfterWhatIsThere) {
  std::vector<Item> shop = {Item()};
  fillShop(shop);
  // The size is settled before the entries are indexed, and the one extra entry is the blank item
  // put in beforehand.
  ASSERT_EQ(shop.size(), filledShop().size() + 1);
  EXPECT_EQ(shop[0], Item());
  EXPECT_EQ(shop[1].id, 1);
}

}  // namespace
