#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/person.h"

// The bag listings: a heading line naming the player, then one numbered line
// per item.
std::string showItemBag(const Person& person);
std::string showGearBag(const Person& person);

// A bag grows with play. A screen keeps `rowsBelow` rows under its listing
// for what it asks next; a listing that fits the window with them is one
// page, the listing above, byte for byte. A longer one is shown a window's
// height at a time: the heading, the page's entries under their numbers in
// the whole bag, and the page line.
int bagPageCount(size_t entries, int rowsBelow);
// Page `page` (from 1; a page past the last is the last).
std::string itemBagPage(const Person& person, int page, int rowsBelow);
std::string gearBagPage(const Person& person, int page, int rowsBelow);

// What a paged listing asks under its page line, before the screen's own
// question: A and D turn the pages, any other key goes back, or on.
inline constexpr std::string_view kPagesThenBack = "输入A或D左右翻页，按其他键返回…";
inline constexpr std::string_view kPagesThenOn = "输入A或D左右翻页，按其他键继续…";
