#include "game/shop.h"

#include <algorithm>

#include "console/colour.h"
#include "console/tables.h"

namespace {

constexpr int kGoodsPerPage = 8;
constexpr int kCellsPerRow = 4;

constexpr std::string_view kTopBorder = "╔════════╦════════╦════════╦════════╗\n";
constexpr std::string_view kMiddleBorder = "╠════════╬════════╬════════╬════════╣\n";
constexpr std::string_view kBottomBorder = "╚════════╩════════╩════════╩════════╝\n";
constexpr std::string_view kEmptyCell = "║                ";

const Item* findGood(const std::vector<Item>& shop, int id) {
  auto good =
      std::find_if(shop.begin(), shop.end(), [&](const Item& item) { return item.id == id; });
  return good == shop.end() ? nullptr : &*good;
}

// The cell of one good on one line of the grid; `label` is its key, 1 to 8.
using CellLine = std::string (*)(const std::vector<Item>& shop, int id, int label);

std::string nameCell(const std::vector<Item>& shop, int id, int label) {
  return "║" + std::to_string(label) + ". " + coloured(Colour::kGreen, goodsText(shop, id, "Name"));
}

std::string kindCell(const std::vector<Item>& shop, int id, int) {
  return "║  种类：" + goodsText(shop, id, "Description") + "    ";
}

std::string numberCell(std::string_view label, int value) {
  return "║  " + std::string(label) + std::to_string(value) + shopPadding(value);
}

std::string attackCell(const std::vector<Item>& shop, int id, int) {
  return numberCell("攻击：", goodsField(shop, id, "AddAttack"));
}

std::string armourCell(const std::vector<Item>& shop, int id, int) {
  return numberCell("防御：", goodsField(shop, id, "AddDefence"));
}

std::string healthCell(const std::vector<Item>& shop, int id, int) {
  return numberCell("血量：", goodsField(shop, id, "AddHP"));
}

std::string manaCell(const std::vector<Item>& shop, int id, int) {
  return numberCell("蓝量：", goodsField(shop, id, "AddMP"));
}

std::string priceCell(const std::vector<Item>& shop, int id, int) {
  int cost = goodsField(shop, id, "Cost");
  return "║  价格： " + coloured(Colour::kBrightYellow, std::to_string(cost)) + shopPadding(cost);
}

constexpr CellLine kRowLines[] = {nameCell,   kindCell, attackCell, armourCell,
                                  healthCell, manaCell, priceCell};

// The seven lines of one row of cells: `goods` cells showing the goods from
// `firstId` on, the rest of the row's cells left empty.
std::string gridRow(const std::vector<Item>& shop, int firstId, int firstLabel, int goods) {
  std::string lines;
  for (CellLine cell : kRowLines) {
    for (int k = 0; k < kCellsPerRow; ++k) {
      lines += k < goods ? cell(shop, firstId + k, firstLabel + k) : std::string(kEmptyCell);
    }
    lines += "║\n";
  }
  return lines;
}

std::string emptyRow() { return gridRow({}, 0, 0, 0); }

}  // namespace

int16_t goodsField(const std::vector<Item>& shop, int id, std::string_view key) {
  const Item* good = findGood(shop, id);
  if (good == nullptr) return 0;
  if (key == "AddAttack") return good->addAttack;
  if (key == "AddDefence") return good->addDefence;
  if (key == "AddHP") return good->addHP;
  if (key == "AddMP") return good->addMP;
  if (key == "Cost") return good->cost;
  return 0;
}

std::string goodsText(const std::vector<Item>& shop, int id, std::string_view key) {
  const Item* good = findGood(shop, id);
  if (good == nullptr) return {};
  if (key == "Name") return good->name;
  if (key == "Description") return good->description;
  return {};
}

std::string fullGrid(const std::vector<Item>& shop, int firstId) {
  return std::string(kTopBorder) + gridRow(shop, firstId, 1, kCellsPerRow) +
         std::string(kMiddleBorder) + gridRow(shop, firstId + kCellsPerRow, 5, kCellsPerRow) +
         std::string(kBottomBorder);
}

std::string twoGoodsGrid(const std::vector<Item>& shop, int firstId) {
  return std::string(kTopBorder) + gridRow(shop, firstId, 1, 2) + std::string(kMiddleBorder) +
         emptyRow() + std::string(kBottomBorder);
}

void buyGoods(Console& console, const std::vector<Item>& shop, int id, Person& player) {
  for (const Item& good : shop) {
    if (good.id != id) continue;
    if (player.money >= good.cost) {
      player.money = player.moneyAfter(good.cost);
      if (good.isConsumable()) {
        player.addItem(good);
      } else {
        player.addGear(good);
      }
      console.print("购买成功！\n");
    } else {
      console.print("金钱不足，购买失败！\n");
    }
  }
}

void openShop(Console& console, const std::vector<Item>& shop, Person& player) {
  const auto goods = static_cast<int16_t>(shop.size());
  const auto remainder = static_cast<int16_t>(goods % kGoodsPerPage);
  const auto pages = static_cast<int16_t>(goods / kGoodsPerPage + (remainder != 0 ? 1 : 0));
  int16_t page = 1;
  for (;;) {
    console.clearScreen();
    console.colour(Colour::kCyan, " 土地公的商店：" + std::string(47, ' '));
    console.colour(Colour::kBrightYellow, "金币：");
    console.colour(Colour::kBrightYellow, std::to_string(player.money));
    console.print("\n");
    const int firstId = kGoodsPerPage * (page - 1) + 1;
    if (page != pages || remainder == 0) {
      console.print(fullGrid(shop, firstId));
    } else if (remainder == 2) {
      console.print(twoGoodsGrid(shop, firstId));
    }
    console.print("                         A <<  第" + std::to_string(page) + "页，共" +
                  std::to_string(pages) + "页  >> D\n");
    console.print("输入1-8购买装备，输入A或D左右翻页，输入0退出：\n");
    int key = console.readKey();
    if (key >= '1' && key <= '8') {
      buyGoods(console, shop, kGoodsPerPage * (page - 1) + (key - '0'), player);
    } else if ((key == 'a' || key == 'A') && page != 1) {
      --page;
    } else if ((key == 'd' || key == 'D') && page < pages) {
      ++page;
    } else if (key == '0') {
      return;
    }
  }
}
