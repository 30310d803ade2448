#pragma once

#include <vector>

#include "model/item.h"

void addGoods(std::vector<Item>& shop, const Item& item);
// Appends the goods of the shop's table in order: ids 1, 2, 3 ..., names
// padded to 14 columns.
void fillShop(std::vector<Item>& shop);
