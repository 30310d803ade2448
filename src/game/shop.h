#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "model/item.h"
#include "model/person.h"

// The pages of the goods grid as they were drawn, kept for as long as the
// goods stay the same: every key of a visit draws its page again.
struct ShopPages {
  std::vector<Item> drawnGoods;
  std::vector<std::string> grids;
};

// The shop command: eight goods a page, 1-8 buys, A/D pages, 0 leaves.
void openShop(Console& console, const std::vector<Item>& shop, Person& player, ShopPages& pages);
// The same with pages drawn for this visit alone.
void openShop(Console& console, const std::vector<Item>& shop, Person& player);
// Buys every good with this id: paid from the coins, put into the right bag.
void buyGoods(Console& console, const std::vector<Item>& shop, int id, Person& player);

// A number of the first good with this id, named by "AddAttack", "AddDefence",
// "AddHP", "AddMP" or "Cost"; 0 for any other key or an id no good has.
int16_t goodsField(const std::vector<Item>& shop, int id, std::string_view key);
// The "Name" or the "Description" of the first good with this id; empty for
// any other key or an id no good has. It lives as long as the shop.
std::string_view goodsText(const std::vector<Item>& shop, int id, std::string_view key);

// The seventeen lines of a page showing eight goods, the first with `firstId`.
std::string fullGrid(const std::vector<Item>& shop, int firstId);
// The seventeen lines of a last page holding only two goods.
std::string twoGoodsGrid(const std::vector<Item>& shop, int firstId);
