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

TEST(ShopGoods, IdsFollowThePositionsAndNamesFillFourteenColumns) {
  const std::vector<Item> shop = filledShop();
  ASSERT_EQ(shop.size(), 18u);
  for (size_t i = 0; i < shop.size(); ++i) {
    EXPECT_EQ(shop[i].id, static_cast<int16_t>(i + 1)) << i;
    EXPECT_EQ(gbkWidth(shop[i].name), 14) << shop[i].name;
  }
  EXPECT_EQ(shop[17].name, "舍利子玲珑内丹");
  EXPECT_EQ(shop[4].name, "妙药" + std::string(10, ' '));
}

TEST(ShopGoods, GoodsCarryTheirCategoryBonusesAndPrice) {
  struct Case {
    int16_t id;
    Item good;
  };
  const std::vector<Case> cases = {
      {1, Item("草木剑        ", "武器", 10, 0, 0, 0, 1, 100)},
      {13, Item("蘸钢刀        ", "武器", 15, 100, 50, 0, 13, 250)},
      {14, Item("满堂红        ", "物品", 0, 200, 70, 0, 14, 200)},
      {16, Item("三昧真火      ", "物品", 20, 15, 50, 25, 16, 300)},
  };
  const std::vector<Item> shop = filledShop();
  for (const Case& c : cases) EXPECT_EQ(shop.at(static_cast<size_t>(c.id - 1)), c.good) << c.id;
}

TEST(ShopGoods, TheTwoElixirsDifferOnlyInTheirIds) {
  const std::vector<Item> shop = filledShop();
  Item seventh = shop.at(6);
  EXPECT_EQ(seventh.id, 7);
  seventh.id = 6;
  EXPECT_EQ(seventh, shop.at(5));
}

TEST(ShopGoods, FillingAppendsAfterWhatIsThere) {
  std::vector<Item> shop = {Item()};
  fillShop(shop);
  ASSERT_EQ(shop.size(), 19u);
  EXPECT_EQ(shop[0], Item());
  EXPECT_EQ(shop[1].id, 1);
}

}  // namespace
