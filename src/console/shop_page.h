#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/item.h"

// The shop shows eight goods a page, keys 1 to 8.
inline constexpr int kGoodsPerPage = 8;

// How many pages `goods` goods fill.
constexpr int shopPageCount(int goods) { return (goods + kGoodsPerPage - 1) / kGoodsPerPage; }

// A number of the first good with this id, named by "AddAttack", "AddDefence",
// "AddHP", "AddMP" or "Cost"; 0 for any other key or an id no good has.
int16_t goodsField(const std::vector<Item>& shop, int id, std::string_view key);
// The "Name" or the "Description" of the first good with this id; empty for
// any other key or an id no good has. It lives as long as the shop.
std::string_view goodsText(const std::vector<Item>& shop, int id, std::string_view key);

// A page of the grid: two rows of four cells, the first `goods` of them
// showing the goods from `firstId` on, the rest empty.
std::string shopGrid(const std::vector<Item>& shop, int firstId, int goods);

// The shop's screen on page `page` (from 1): the heading with the player's
// coins, the page's grid, the page line and the prompt.
std::string shopPage(const std::vector<Item>& shop, int page, int32_t money);

// A purchase's word, wiped by the shop's redraw at once.
inline constexpr std::string_view kBoughtMessage = "购买成功！\n";
inline constexpr std::string_view kTooPoorMessage = "金钱不足，购买失败！\n";
