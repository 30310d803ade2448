/*
 * Builds the shop's screen as text, with colours inside it. shopPage works out which ids a page
 * covers, shopGrid splits them over two rows of cells, and appendGridRow writes each row line by
 * line through the functions in kRowLines. Those fetch their values by id with goodsField and
 * goodsText, which both search through findGood.
 */
#include "console/shop_page.h"

#include <algorithm>

#include "console/colour.h"
#include "console/page_line.h"
#include "console/tables.h"
#include "text/number.h"

namespace {

constexpr int kCellsPerRow = 4;

constexpr std::string_view kTopBorder = "╔════════╦════════╦════════╦════════╗\n";
constexpr std::string_view kMiddleBorder = "╠════════╬════════╬════════╬════════╣\n";
constexpr std::string_view kBottomBorder = "╚════════╩════════╩════════╩════════╝\n";
// A cell brings only its left bar; the next cell or the end of the row supplies the right one.
constexpr std::string_view kEmptyCell = "║                ";

// The pointer leads into the shop's own vector, so it holds only while that vector is unchanged.
const Item* findGood(const std::vector<Item>& shop, int id) {
  auto good =
      std::find_if(shop.begin(), shop.end(), [&](const Item& item) { return item.id == id; });
  return good == shop.end() ? nullptr : &*good;
}

// The cell of one good on one line of the grid, appended to `out`; `label`
// is its key, 1 to 8.
using CellLine = void (*)(std::string& out, const std::vector<Item>& shop, int id, int label);

void nameCell(std::string& out, const std::vector<Item>& shop, int id, int label) {
  // The names fill their cells (some have no blank to spare), so the key
  // stands right before the name.
  out += "║";
  appendNumber(out, label);
  out += ".";
  appendColoured(out, Colour::kGreen, goodsText(shop, id, "Name"));
}

// The four blanks are fixed, so the bars line up only if all descriptions have the same width.
void kindCell(std::string& out, const std::vector<Item>& shop, int id, int) {
  out += "║  种类：";
  out += goodsText(shop, id, "Description");
  out += "    ";
}

void numberCell(std::string& out, std::string_view label, int value) {
  out += "║  ";
  out += label;
  appendNumber(out, value);
  out += shopPadding(value);
}

void attackCell(std::string& out, const std::vector<Item>& shop, int id, int) {
  numberCell(out, "攻击：", goodsField(shop, id, "AddAttack"));
}

void armourCell(std::string& out, const std::vector<Item>& shop, int id, int) {
  numberCell(out, "防御：", goodsField(shop, id, "AddDefence"));
}

void healthCell(std::string& out, const std::vector<Item>& shop, int id, int) {
  numberCell(out, "血量：", goodsField(shop, id, "AddHP"));
}

void manaCell(std::string& out, const std::vector<Item>& shop, int id, int) {
  numberCell(out, "蓝量：", goodsField(shop, id, "AddMP"));
}

void priceCell(std::string& out, const std::vector<Item>& shop, int id, int) {
  int cost = goodsField(shop, id, "Cost");
  out += "║  价格：";
  appendColoured(out, Colour::kBrightYellow, std::to_string(cost));
  out += shopPadding(cost);
}

// The order here is the order of the lines from top to bottom; another entry makes both rows of
// cells one line taller.
constexpr CellLine kRowLines[] = {nameCell,   kindCell, attackCell, armourCell,
                                  healthCell, manaCell, priceCell};

// The seven lines of one row of cells: `goods` cells showing the goods from
// `firstId` on, the rest of the row's cells left empty.
void appendGridRow(std::string& out, const std::vector<Item>& shop, int firstId, int firstLabel,
                   int goods) {
  // Text can only be written downwards, so the outer loop takes the lines and the inner one the
  // cells across.
  for (CellLine cell : kRowLines) {
    for (int k = 0; k < kCellsPerRow; ++k) {
      if (k < goods) {
        // Goods are reached by id and not by position, so the shop's ids must run on from 1
        // without gaps. An id no good has still gets a cell, with an empty name and zeros.
        cell(out, shop, firstId + k, firstLabel + k);
      } else {
        out += kEmptyCell;
      }
    }
    out += "║\n";
  }
}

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

std::string_view goodsText(const std::vector<Item>& shop, int id, std::string_view key) {
  const Item* good = findGood(shop, id);
  if (good == nullptr) return {};
  if (key == "Name") return good->name;
  if (key == "Description") return good->description;
  return {};
}

std::string shopGrid(const std::vector<Item>& shop, int firstId, int goods) {
  std::string out(kTopBorder);
  // With 6 goods this row shows 4 and the lower one 2, keyed 5 and 6; with 3 the lower row gets
  // max(-1, 0) = 0 and stays empty.
  appendGridRow(out, shop, firstId, 1, std::min(goods, kCellsPerRow));
  out += kMiddleBorder;
  appendGridRow(out, shop, firstId + kCellsPerRow, 1 + kCellsPerRow,
                std::max(goods - kCellsPerRow, 0));
  out += kBottomBorder;
  return out;
}

std::string shopPage(const std::vector<Item>& shop, int page, int32_t money) {
  const auto goods = static_cast<int>(shop.size());
  std::string out(colourStart(Colour::kCyan));
  out += " 土地公的商店：";
  out.append(47, ' ');
  out += kColourEnd;
  appendColoured(out, Colour::kBrightYellow, "金币：");
  out += colourStart(Colour::kBrightYellow);
  appendNumber(out, money);
  out += kColourEnd;
  out += '\n';
  // Page 2 starts at id 8 * 1 + 1 = 9. In a shop of 13 goods, min(8, 13 - 8) leaves 5 of them for
  // its grid.
  const int firstId = kGoodsPerPage * (page - 1) + 1;
  out += shopGrid(shop, firstId, std::min(kGoodsPerPage, goods - (firstId - 1)));
  appendPageLine(out, page, shopPageCount(goods));
  out += "输入1-8购买装备，输入A或D左右翻页，输入0退出：\n";
  return out;
}
