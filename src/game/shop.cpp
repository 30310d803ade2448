/*
 * Pages through the goods and sells them until '0' is pressed. A digit key becomes an item id, and
 * buyGoods then checks the price, takes the money, fills the right bag and logs the result.
 */
#include "game/shop.h"

#include "console/shop_page.h"

void buyGoods(Console& console, const std::vector<Item>& shop, int id, Person& player,
              FightLog& log) {
  for (const Item& good : shop) {
    // The loop does not stop at a match, so ids must be unique, or one key would buy twice. An id
    // that no item has buys nothing.
    if (good.id != id) continue;
    if (player.money >= good.cost) {
      player.money = player.moneyAfter(good.cost);
      if (good.isConsumable()) {
        player.addItem(good);
      } else {
        player.addGear(good);
      }
      console.print("购买成功！\n");
      log.record(purchaseLine(player, good));
    } else {
      console.print("金钱不足，购买失败！\n");
      log.record(refusedPurchaseLine(player, good));
    }
  }
}

void openShop(Console& console, const std::vector<Item>& shop, Person& player, FightLog& log) {
  const int pageCount = shopPageCount(static_cast<int>(shop.size()));
  int page = 1;
  for (;;) {
    console.clearScreen();
    console.print(shopPage(shop, page, player.money));
    int key = console.readKey();
    if (key >= '1' && key <= '8') {
      // Ids run on from page to page: key 3 means id 3 on page 1 and kGoodsPerPage + 3 on page 2.
      buyGoods(console, shop, kGoodsPerPage * (page - 1) + (key - '0'), player, log);
    } else if ((key == 'a' || key == 'A') && page != 1) {
      --page;
    } else if ((key == 'd' || key == 'D') && page < pageCount) {
      ++page;
    } else if (key == '0') {
      return;
    }
  }
}
