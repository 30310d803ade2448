#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "model/item.h"
#include "model/person.h"

// The shop command: eight goods a page, 1-8 buys, A/D pages, 0 leaves.
void openShop(Console& console, const std::vector<Item>& shop, Person& player);
// Buys every good with this id: paid from the coins, put into the right bag.
void buyGoods(Console& console, const std::vector<Item>& shop, int id, Person& player);

// A number of the first good with this id, named by "AddAttack", "AddDefence",
// "AddHP", "AddMP" or "Cost"; 0 for any other key or an id no good has.
int16_t goodsField(const std::vector<Item>& shop, int id, std::string_view key);
// The "Name" or the "Description" of the first good with this id; empty for
// any other key or an id no good has. It lives as long as the shop.
std::string_view goodsText(const std::vector<Item>& shop, int id, std::string_view key);

// The seventeen lines of a page of the grid: two rows of four cells, the
// first `goods` of them showing the goods from `firstId` on, the rest empty.
std::string shopGrid(const std::vector<Item>& shop, int firstId, int goods);
