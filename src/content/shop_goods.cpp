/*
 * Keeps the shop's goods in a compile-time table and appends them to a caller's list as Item
 * records. The build checks each name's width and the run of ids, so fillShop converts the rows in
 * table order without checking anything itself.
 */
#include "content/shop_goods.h"

#include <array>

#include "content/table_rows.h"

namespace {

using content::GoodRow;

// clang-format off
constexpr std::array kGoods = {
    GoodRow{.name = "草木剑        ", .description = "武器", .addAttack = 10, .id = 1, .cost = 100},
    GoodRow{.name = "烈焰铠        ", .description = "防具", .addDefence = 10, .id = 2, .cost = 150},
    GoodRow{.name = "还魂丹        ", .description = "物品", .addHP = 50, .id = 3, .cost = 50},
    GoodRow{.name = "法力药剂      ", .description = "物品", .addMP = 20, .id = 4, .cost = 50},
    GoodRow{.name = "妙药          ", .description = "物品", .addMP = 300, .id = 5, .cost = 150},
    GoodRow{.name = "灵丹          ", .description = "物品", .addHP = 500, .id = 6, .cost = 150},
    GoodRow{.name = "灵丹          ", .description = "物品", .addHP = 500, .id = 7, .cost = 150},
    GoodRow{.name = "蟠桃          ", .description = "物品", .addHP = 50, .id = 8, .cost = 30},
    GoodRow{.name = "九齿钉耙      ", .description = "武器", .addAttack = 10, .id = 9, .cost = 200},
    GoodRow{.name = "金箍棒        ", .description = "武器", .addAttack = 100, .id = 10, .cost = 200},
    GoodRow{.name = "唐僧的袈裟    ", .description = "物品", .id = 11, .cost = 400},
    GoodRow{.name = "三股钢叉      ", .description = "武器", .addAttack = 10, .addHP = 50, .addMP = 10, .id = 12, .cost = 200},
    GoodRow{.name = "蘸钢刀        ", .description = "武器", .addAttack = 15, .addDefence = 100, .addHP = 50, .id = 13, .cost = 250},
    GoodRow{.name = "满堂红        ", .description = "物品", .addDefence = 200, .addHP = 70, .id = 14, .cost = 200},
    GoodRow{.name = "紫金红葫芦    ", .description = "饰品", .addAttack = 20, .addDefence = 20, .addHP = 50, .addMP = 20, .id = 15, .cost = 300},
    GoodRow{.name = "三昧真火      ", .description = "物品", .addAttack = 20, .addDefence = 15, .addHP = 50, .addMP = 25, .id = 16, .cost = 300},
    GoodRow{.name = "芭蕉扇        ", .description = "物品", .id = 17, .cost = 300},
    GoodRow{.name = "舍利子玲珑内丹", .description = "物品", .addAttack = 20, .id = 18, .cost = 300},
};
// clang-format on

// The shop finds a good by its id and pages through them eight at a time, so
// the ids must run 1, 2, 3 ... without a gap: the position of the first good
// whose id is not its position plus one, or -1.
constexpr int goodOutOfStep() {
  // Positions start at 0 and ids at 1. If the fifth good had id 6, position 4 would expect 5 and
  // the result would be 4, which the assertion below then shows in the compiler's message. A good
  // inserted in the middle therefore means renumbering those after it.
  for (size_t i = 0; i < kGoods.size(); ++i) {
    if (kGoods[i].id != static_cast<int16_t>(i + 1)) return static_cast<int>(i);
  }
  return -1;
}
static_assert(content::noRowBreaks<goodOutOfStep()>(), "a good's id is not its position plus one");

}  // namespace

// The list stores its own copy, so the caller's item may be a temporary, as it is in fillShop.
void addGoods(std::vector<Item>& shop, const Item& item) { shop.push_back(item); }

// The list is not cleared first. Filling the same list twice would repeat every id, and ids match
// positions only when it starts out empty.
void fillShop(std::vector<Item>& shop) {
  for (const GoodRow& good : kGoods) addGoods(shop, content::toItem(good));
}
