/*
 * Checks the page count and the lines around and inside the shop's grid, using made-up goods with
 * consecutive ids from 1.
 */
#include "console/shop_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/colour_pieces.h"

namespace {

// `goods` goods with ids from 1, all alike but for the id.
std::vector<Item> goodsOf(int goods) {
  std::vector<Item> shop;
  for (int id = 1; id <= goods; ++id) {
    // The name is 14 columns wide, so together with its key, as in "1.", it fills the 16 columns
    // of a cell.
    shop.emplace_back("木剑          ", "武器", 1, 0, 0, 0, static_cast<int16_t>(id), 10);
  }
  return shop;
}

TEST(ShopPage, PagesHoldEightGoods) {
  struct Case {
    int goods;
    int pages;
  };
  // The counts sit on both sides of each full page: 8 goods still fit one, 9 need two.
  const Case cases[] = {{0, 0}, {1, 1}, {8, 1}, {9, 2}, {16, 2}, {17, 3}, {24, 3}, {25, 4}};
  for (const Case& c : cases) EXPECT_EQ(shopPageCount(c.goods), c.pages) << c.goods;
  EXPECT_EQ(kGoodsPerPage, 8);
}

TEST(ShopPage, TheHeadingShowsTheCoinsAndTheFootThePageOfAll) {
  const std::vector<Item> shop = goodsOf(9);
  const std::vector<std::string> lines = splitLines(shopPage(shop, 2, 1234));
  // One heading, 17 grid lines (three borders and twice seven), the page line and the prompt.
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(plainText(lines[0]), " 土地公的商店：" + std::string(47, ' ') + "金币：1234");
  EXPECT_EQ(lines[18], "                         A <<  第2页，共2页  >> D");
  EXPECT_EQ(lines[19], "输入1-8购买装备，输入A或D左右翻页，输入0退出：");
  // Page 2 holds the ninth good alone, behind the key 1.
  EXPECT_TRUE(plainText(lines[2]).starts_with("║1.木剑          ║                ║")) << lines[2];
  EXPECT_EQ(lines[9], "╠════════╬════════╬════════╬════════╣");
}

}  // namespace
