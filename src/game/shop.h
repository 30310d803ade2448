#pragma once

#include <vector>

#include "console/console.h"
#include "model/item.h"
#include "model/person.h"

// The shop command: eight goods a page, 1-8 buys, A/D pages, 0 leaves.
void openShop(Console& console, const std::vector<Item>& shop, Person& player);
// Buys every good with this id: paid from the coins, put into the right bag.
void buyGoods(Console& console, const std::vector<Item>& shop, int id, Person& player);
