/*
 * Runs the shop as a loop that clears the screen, draws one page, reads one key and acts on it,
 * until the leave action returns. A purchase turns page and key into a goods id, and buyGoods then
 * changes the player's coins and bags.
 */
#include "game/shop.h"

#include "console/screen_keys.h"
#include "console/shop_page.h"

void buyGoods(Console& console, const std::vector<Item>& shop, int id, Person& player,
              FightLog& log) {
  for (const Item& good : shop) {
    if (good.id != id) continue;
    if (player.money >= good.cost) {
      player.money = player.moneyAfter(good.cost);
      if (good.isConsumable()) {
        player.addItem(good);
      } else {
        player.addGear(good);
      }
      console.show(kBoughtMessage);
      log.record(purchaseLine(player, good));
    } else {
      console.show(kTooPoorMessage);
      log.record(refusedPurchaseLine(player, good));
    }
  }
}

void openShop(Console& console, const std::vector<Item>& shop, Person& player, FightLog& log) {
  const int pageCount = shopPageCount(static_cast<int>(shop.size()));
  int page = 1;
  for (;;) {
    console.clearScreen();
    console.show(shopPage(shop, page, player.money));
    const int key = console.readKey();
    std::optional<ShopAction> action = actionOf(kShopKeys, key);
    if (!action) continue;
    switch (*action) {
      case ShopAction::kBuy:
        // With eight goods a page, key 2 on page 3 gives 8 * 2 + 2 = 18. An empty cell's key gives
        // an id that matches no good, so nothing is bought.
        buyGoods(console, shop, kGoodsPerPage * (page - 1) + keyNumber(key), player, log);
        break;
      case ShopAction::kPreviousPage:
        if (page > 1) --page;
        break;
      case ShopAction::kNextPage:
        if (page < pageCount) ++page;
        break;
      case ShopAction::kLeave: return;
    }
  }
}
