/*
 * Checks the shop from three sides: scripted visits that go through openShop and compare whole
 * screens, direct calls of buyGoods on a bare player, and the grid and lookup functions by
 * themselves. The visits share one fixture holding a terminal fed with keys, a fixed catalogue and
 * a hero whose coins and bags are read afterwards. A last test reaches the shop through the game's
 * own loop.
 */
#include "game/shop.h"

#include <gtest/gtest.h>

#include "console/colour.h"
#include "console/shop_page.h"
#include "console/tables.h"
#include "content/heroes.h"
#include "content/shop_goods.h"
#include "support/colour_pieces.h"
#include "support/game_harness.h"
#include "support/model_printers.h"
#include "support/scripted_terminal.h"
#include "text/width.h"

namespace {

// The shop's first eighteen goods: three pages, the last with two. The pages
// and keys are tested on these, whatever the shop's table holds after them.
std::vector<Item> catalogue() {
  std::vector<Item> shop;
  fillShop(shop);
  // resize would fill a shorter table up with default goods, so the size is checked first to make
  // that show as a failure here.
  EXPECT_GE(shop.size(), 18u);
  shop.resize(18);
  return shop;
}

// A visit to the real shop with these keys; `money` coins and empty bags.
struct Visit {
  // Emptying the bags means that whatever they hold after run() was bought during the visit. The
  // keys must end in 0, since openShop returns on nothing else.
  explicit Visit(std::string keys, int money = 10000) : terminal(std::move(keys)) {
    hero.money = money;
    hero.itemBag.clear();
    hero.gearBag.clear();
  }

  void run() { openShop(console, shop, hero, log); }

  // The order of these members matters: console is built from terminal, so terminal has to be
  // declared, and thus constructed, before it.
  ScriptedTerminal terminal;
  Console console{terminal};
  std::vector<Item> shop = catalogue();
  Person hero = createHero('2');
  FightLog log;
};

// The total is fixed at three pages, which holds for the eighteen goods of catalogue() but not for
// a resized shop.
std::string pageLine(int page) {
  return "                         A <<  第" + std::to_string(page) + "页，共3页  >> D\n";
}

const std::string kPrompt = "输入1-8购买装备，输入A或D左右翻页，输入0退出：\n";

// The expected screen takes its grid from shopGrid itself, so a comparison with it proves which
// goods, coins and page are shown and how they are framed. The contents of the cells are checked
// against literal text in the grid tests.
std::string shopScreen(int money, const std::string& grid, int page) {
  return coloured(Colour::kCyan, " 土地公的商店：" + std::string(47, ' ')) +
         coloured(Colour::kBrightYellow, "金币：") +
         coloured(Colour::kBrightYellow, std::to_string(money)) + "\n" + grid + pageLine(page) +
         kPrompt;
}

TEST(Shop, OpensOnTheFirstPageWithTheCoinsBesideTheTitle) {
  Visit v("0", 1234);
  v.run();
  EXPECT_EQ(v.terminal.lastScreen(), shopScreen(1234, shopGrid(v.shop, 1, 8), 1));
  // The title takes 15 columns, one space and seven double-width characters, and the 47 spaces
  // after it bring the coins to column 62.
  EXPECT_EQ(gbkWidth(" 土地公的商店：" + std::string(47, ' ')), 62);
}

TEST(Shop, TheGridShowsEveryFieldOfItsCells) {
  const auto shop = catalogue();
  const auto page1 = splitLines(shopGrid(shop, 1, 8));
  // Two rows of cells with seven lines each, plus three borders, make 17 lines: borders at 0, 8
  // and 16, names at 1 and 9.
  ASSERT_EQ(page1.size(), 17u);
  // The green of a name covers its padding too, while the yellow of a price ends right after the
  // digits, so the two kinds of cell put the reset code in different places.
  const std::string g = "\x1b[0;32m", y = "\x1b[1;33m", e = "\x1b[0m";
  EXPECT_EQ(page1[0], "╔════════╦════════╦════════╦════════╗");
  EXPECT_EQ(page1[1], "║1." + g + "草木剑        " + e + "║2." + g + "烈焰铠        " + e + "║3." +
                          g + "还魂丹        " + e + "║4." + g + "法力药剂      " + e + "║");
  EXPECT_EQ(page1[2], "║  种类：武器    ║  种类：防具    ║  种类：物品    ║  种类：物品    ║");
  EXPECT_EQ(page1[3], "║  攻击：10      ║  攻击：0       ║  攻击：0       ║  攻击：0       ║");
  EXPECT_EQ(page1[4], "║  防御：0       ║  防御：10      ║  防御：0       ║  防御：0       ║");
  EXPECT_EQ(page1[5], "║  血量：0       ║  血量：0       ║  血量：50      ║  血量：0       ║");
  EXPECT_EQ(page1[6], "║  蓝量：0       ║  蓝量：0       ║  蓝量：0       ║  蓝量：20      ║");
  EXPECT_EQ(page1[7], "║  价格：" + y + "100" + e + "     ║  价格：" + y + "150" + e +
                          "     ║  价格：" + y + "50" + e + "      ║  价格：" + y + "50" + e +
                          "      ║");
  EXPECT_EQ(page1[8], "╠════════╬════════╬════════╬════════╣");
  EXPECT_EQ(page1[9].substr(0, page1[9].find(e)), "║5." + g + "妙药          ");
  EXPECT_EQ(page1[16], "╚════════╩════════╩════════╩════════╝");
  const auto page2 = splitLines(shopGrid(shop, 9, 8));
  EXPECT_EQ(page2[5], "║  血量：0       ║  血量：0       ║  血量：0       ║  血量：50      ║");
  EXPECT_EQ(page2[13], "║  血量：50      ║  血量：70      ║  血量：50      ║  血量：50      ║");
}

TEST(Shop, EveryLineOfTheGridIsAsWideAsItsBorders) {
  const auto shop = catalogue();
  // Full, partly filled and empty grids must all keep the width: five double-width bars and four
  // cells of 16 columns give 10 + 64 = 74. Colour codes are stripped before measuring.
  for (int goods : {8, 2, 1, 5, 0}) {
    for (const auto& line : splitLines(shopGrid(shop, 1, goods))) {
      EXPECT_EQ(gbkWidth(plainText(line)), 74) << goods << ": " << line;
    }
  }
  // The longest name fills its cell to the bar.
  const auto page3 = splitLines(shopGrid(shop, 17, 2));
  // Labels count from 1 again on each page, so ids 17 and 18 appear as 1 and 2. The second name is
  // 14 columns wide, which with its two-column label uses up the 16 of the cell.
  EXPECT_EQ(plainText(page3[1]),
            "║1.芭蕉扇        ║2.舍利子玲珑内丹║                ║                ║");
  EXPECT_EQ(plainText(page3[7]),
            "║  价格：300     ║  价格：300     ║                ║                ║");
}

TEST(Shop, TheLastPageShowsItsTwoGoodsAndEmptyCells) {
  Visit v("dd0");
  v.run();
  EXPECT_EQ(v.terminal.lastScreen(), shopScreen(10000, shopGrid(v.shop, 17, 2), 3));
  const auto grid = splitLines(shopGrid(v.shop, 17, 2));
  ASSERT_EQ(grid.size(), 17u);
  EXPECT_EQ(grid[2], "║  种类：物品    ║  种类：物品    ║                ║                ║");
  EXPECT_EQ(grid[3], "║  攻击：0       ║  攻击：20      ║                ║                ║");
  for (size_t k = 9; k < 16; ++k) {
    EXPECT_EQ(grid[k], "║                ║                ║                ║                ║");
  }
}

TEST(Shop, EveryPageOfACatalogueOfAnySizeHasItsGrid) {
  // The last page holds what is left after the full pages, from one good to eight.
  struct Case {
    size_t goods;
    int pages;
    int onLastPage;
  };
  // The sizes sit on both sides of a full page: 8 goods must not open a second, empty page, and 9
  // must open one holding a single good.
  const Case cases[] = {{1, 1, 1},  {8, 1, 8},  {9, 2, 1},  {16, 2, 8},
                        {17, 3, 1}, {18, 3, 2}, {19, 3, 3}, {23, 3, 7}};
  for (const Case& c : cases) {
    Visit v(std::string(static_cast<size_t>(c.pages - 1), 'd') + "0");
    // Growing the shop repeats its last good, so the ids are numbered afresh to keep them unique
    // and equal to position plus one.
    v.shop.resize(c.goods, v.shop.back());
    for (size_t i = 0; i < v.shop.size(); ++i) v.shop[i].id = static_cast<int16_t>(i + 1);
    v.run();
    // For 23 goods the last page is 3 and starts at id 8 * 2 + 1 = 17, leaving seven goods for it.
    const int firstId = 8 * (c.pages - 1) + 1;
    const std::string grid = shopGrid(v.shop, firstId, c.onLastPage);
    const std::string pages = std::to_string(c.pages);
    EXPECT_EQ(v.terminal.lastScreen(),
              coloured(Colour::kCyan, " 土地公的商店：" + std::string(47, ' ')) +
                  coloured(Colour::kBrightYellow, "金币：") +
                  coloured(Colour::kBrightYellow, "10000") + "\n" + grid +
                  "                         A <<  第" + pages + "页，共" + pages + "页  >> D\n" +
                  kPrompt)
        << c.goods;
    const auto lines = splitLines(grid);
    ASSERT_EQ(lines.size(), 17u) << c.goods;
    // The name line of each row numbers its goods; an empty cell is blank.
    int labelled = 0;
    for (size_t row : {1u, 9u}) {
      for (char label = '1'; label <= '8'; ++label) {
        // The bar in front ties the match to the start of a cell, so a digit and dot elsewhere on
        // the line would not count.
        if (lines[row].find(std::string("║") + label + ".") != std::string::npos) ++labelled;
      }
    }
    EXPECT_EQ(labelled, c.onLastPage) << c.goods;
  }
}

TEST(Shop, PagingStopsAtBothEndsInEitherCase) {
  struct Case {
    std::string keys;
    int page;
  };
  // For "ddaaad" the page goes 2, 3, 2, 1, stays at 1 for the third a, and ends at 2.
  const Case cases[] = {{"a", 1},    {"A", 1},   {"d", 2},    {"D", 2},      {"ddd", 3},
                        {"DDDD", 3}, {"dda", 2}, {"ddAA", 1}, {"ddaaad", 2}, {"x", 1}};
  for (const auto& c : cases) {
    Visit v(c.keys + "0");
    v.run();
    const std::string screen = v.terminal.lastScreen();
    EXPECT_NE(screen.find(pageLine(c.page)), std::string::npos) << c.keys;
    // The shop is drawn once on entry and once after each key but the closing 0, even a key that
    // does nothing. The other screen is what stands before the first clear.
    EXPECT_EQ(v.terminal.screens().size(), c.keys.size() + 2) << c.keys;
  }
}

TEST(Shop, KeysBuyByPageAndCell) {
  struct Case {
    std::string keys;
    int id;
  };
  const Case cases[] = {{"1", 1}, {"8", 8}, {"d1", 9}, {"d8", 16}, {"dd1", 17}, {"dd2", 18}};
  for (const auto& c : cases) {
    Visit v(c.keys + "0");
    v.run();
    const Item& good = v.shop[static_cast<size_t>(c.id - 1)];
    // Both bags are joined so that one comparison shows that exactly one good was bought,
    // whichever bag it went to.
    std::vector<Item> bought = v.hero.itemBag;
    bought.insert(bought.end(), v.hero.gearBag.begin(), v.hero.gearBag.end());
    EXPECT_EQ(bought, std::vector<Item>{good}) << c.keys;
    EXPECT_EQ(v.hero.money, 10000 - good.cost) << c.keys;
  }
}

TEST(Shop, KeysOfTheEmptyCellsOnTheLastPageDoNothing) {
  // On page 3 the keys 3 to 8 ask for ids 19 to 24, which the eighteen goods do not include.
  Visit v("dd3456780");
  v.run();
  EXPECT_EQ(v.hero.money, 10000);
  EXPECT_TRUE(v.hero.itemBag.empty());
  EXPECT_TRUE(v.hero.gearBag.empty());
  const auto screens = v.terminal.screens();
  ASSERT_EQ(screens.size(), 10u);
  // Index 0 precedes the first clear and 1 and 2 are the first two pages, so page 3 begins at
  // index 3.
  for (size_t k = 3; k < screens.size(); ++k) {
    EXPECT_EQ(screens[k], shopScreen(10000, shopGrid(v.shop, 17, 2), 3)) << k;
  }
}

TEST(Shop, APurchaseIsWipedByTheRedrawShowingTheLowerCoins) {
  Visit v("30");
  v.run();
  const auto screens = v.terminal.screens();
  ASSERT_EQ(screens.size(), 3u);
  // The message is written below the page that took the key, and the next pass of the loop clears
  // it. Good 3 costs 50, hence 9950 afterwards.
  EXPECT_EQ(screens[1], shopScreen(10000, shopGrid(v.shop, 1, 8), 1) + "购买成功！\n");
  EXPECT_EQ(screens[2], shopScreen(9950, shopGrid(v.shop, 1, 8), 1));
}

TEST(BuyGoods, PaysWithExactlyThePriceButNotWithOneCoinLess) {
  struct Case {
    int money;
    int id;
    bool bought;
  };
  // Goods 1, 3 and 18 cost 100, 50 and 300, so the pairs for 1 and 3 test both sides of the price,
  // where equality is enough to buy.
  const Case cases[] = {{100, 1, true},  {99, 1, false}, {50, 3, true},    {49, 3, false},
                        {300, 18, true}, {0, 18, false}, {10000, 14, true}};
  const auto shop = catalogue();
  for (const auto& c : cases) {
    ScriptedTerminal terminal;
    Console console(terminal);
    Person hero;
    hero.money = c.money;
    FightLog log;
    buyGoods(console, shop, c.id, hero, log);
    const Item& good = shop[static_cast<size_t>(c.id - 1)];
    EXPECT_EQ(terminal.output(), c.bought ? "购买成功！\n" : "金钱不足，购买失败！\n") << c.id;
    EXPECT_EQ(hero.money, c.bought ? c.money - good.cost : c.money) << c.id;
    EXPECT_EQ(hero.itemBag.size() + hero.gearBag.size(), c.bought ? 1u : 0u) << c.id;
  }
}

TEST(BuyGoods, ConsumablesGoToTheItemBagEverythingElseToTheGearBagWithTheirPadding) {
  const auto shop = catalogue();
  for (const Item& good : shop) {
    ScriptedTerminal terminal;
    Console console(terminal);
    // A fresh hero for each good keeps the bags down to that one purchase and the 1000 coins from
    // running out.
    Person hero;
    hero.money = 1000;
    FightLog log;
    buyGoods(console, shop, good.id, hero, log);
    const bool consumable = good.description == "物品";
    EXPECT_EQ(hero.itemBag, consumable ? std::vector<Item>{good} : std::vector<Item>{})
        << good.name;
    EXPECT_EQ(hero.gearBag, consumable ? std::vector<Item>{} : std::vector<Item>{good})
        << good.name;
    // Names are stored padded to 14 columns, and the copy in the bag must keep that padding.
    EXPECT_EQ(gbkWidth(hero.itemBag.empty() ? hero.gearBag[0].name : hero.itemBag[0].name), 14);
  }
}

TEST(BuyGoods, TheSameGoodTwiceIsTwoEntriesAndAnUnknownIdIsSilent) {
  const auto shop = catalogue();
  ScriptedTerminal terminal;
  Console console(terminal);
  Person hero;
  hero.money = 1000;
  FightLog log;
  buyGoods(console, shop, 8, hero, log);
  buyGoods(console, shop, 8, hero, log);
  buyGoods(console, shop, static_cast<int>(shop.size()) + 1, hero, log);  // one past the last
  buyGoods(console, shop, 0, hero, log);
  EXPECT_EQ(hero.itemBag, (std::vector<Item>{shop[7], shop[7]}));
  // Two purchases at 30 coins each leave 940; the ids 19 and 0 match nothing, so they cost nothing
  // and print nothing.
  EXPECT_EQ(hero.money, 940);
  EXPECT_EQ(terminal.output(), "购买成功！\n购买成功！\n");
}

TEST(GoodsLookup, FieldsAndTextsByKey) {
  const auto shop = catalogue();  // id 13: 蘸钢刀, 武器, 15 / 100 / 50 / 0, 250 coins
  struct Case {
    std::string_view key;
    int16_t value;
  };
  const Case cases[] = {
      {"AddAttack", 15}, {"AddDefence", 100}, {"AddHP", 50}, {"AddMP", 0}, {"Cost", 250}};
  for (const auto& c : cases) EXPECT_EQ(goodsField(shop, 13, c.key), c.value) << c.key;
  EXPECT_EQ(goodsText(shop, 13, "Name"), "蘸钢刀        ");
  EXPECT_EQ(goodsText(shop, 13, "Description"), "武器");
  // Two goods share a name; the lookup goes by id.
  EXPECT_EQ(goodsField(shop, 7, "Cost"), 150);
  EXPECT_EQ(goodsText(shop, 7, "Name"), goodsText(shop, 6, "Name"));
}

TEST(Shop, KeySixOfTheLoopOpensItAndZeroComesBack) {
  // The keys up to the second space start a new game with the second hero. Then 6 opens the shop,
  // d turns to page 2, 1 buys id 9 for 200 coins and 0 leaves.
  GameHarness h("1 d 6d10");
  h.run();
  EXPECT_EQ(h.game.player.money, 10000 - 200);
  // New gear is added at the end of the bag, so back() finds the purchase behind any gear the hero
  // began with.
  EXPECT_EQ(h.game.player.gearBag.back().name, "九齿钉耙      ");
  EXPECT_NE(h.terminal.lastScreen().find("你现在所处在："), std::string::npos);
}

}  // namespace
