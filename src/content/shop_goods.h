#pragma once

#include <vector>

#include "model/item.h"

void addGoods(std::vector<Item>& shop, const Item& item);
// Appends the eighteen goods, ids 1 to 18, names padded to 14 columns.
void fillShop(std::vector<Item>& shop);
