#pragma once

#include <vector>

#include "console/console.h"
#include "game/fight_log.h"
#include "model/item.h"
#include "model/person.h"

// The shop command: eight goods a page, 1-8 buys, A/D pages, 0 leaves.
void openShop(Console& console, const std::vector<Item>& shop, Person& player, FightLog& log);
// Buys every good with this id: paid from the coins, put into the right bag.
// The log hears of every purchase, and of every one refused.
void buyGoods(Console& console, const std::vector<Item>& shop, int id, Person& player,
              FightLog& log);
