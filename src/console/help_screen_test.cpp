#include "console/help_screen.h"

#include <gtest/gtest.h>

#include "console/colour.h"
#include "console/screen_size.h"
#include "support/screen_extent.h"
#include "text/width.h"

namespace {

TEST(Help, NamesEveryScreensKeysAndTheRulesNoMenuStates) {
  const std::string_view text = helpText();
  const char* const said[] = {
      // the keys
      "1.新的开始", "2.再续前缘", "3.退出游戏", "A/D 左右切换", "空格 确定", "M.切换地图样式",
      "0.存档并退出游戏", "L.战斗记录", "J.战绩", "?.说明", "1.技能", "2.装备", "A.普通攻击",
      "1-3.技能", "P.使用道具", "0.逃跑", "W A S D", "1-8 购买",
      // the rules
      "菜单以外的任何键都算逃跑", "使用道具要花掉这一回合，对手不还手",
      "三分之一的机会造成双倍伤害", "先减去对方的防御", "法力不足时技能无法释放，改为普通攻击",
      "按N再次挑战", "每25点经验升一级", "生命上限+25", "法力上限+10", "攻击+1", "防御+1", "1到3倍",
      "五分之一的机会得到它的两件物品", "继续游戏时从角色的家乡出发",
      // what players trip on: a skill of no damage heals, the guardian here
      // teaches without a fight, one piece of each kind is worn
      "技能伤害为0的技能（如七十二变）不造成伤害，而是回复生命值",
      "不用打败当地的守护者，也能在角色的技能菜单里学它的技能",
      "每类装备（武器、防具、饰品）只能穿戴一件", "已穿戴该属性的装备",
      // where the log and the progress are
      "最近的200条", "--log", "战绩（J）"};
  for (const char* words : said) EXPECT_NE(text.find(words), std::string_view::npos) << words;
  EXPECT_EQ(text.find('\x1b'), std::string_view::npos);  // plain text, for the page as well
}

// The key lines are drawn from the screens' key tables, in this layout.
TEST(Help, DrawsTheKeysOfEveryScreenInItsLines) {
  const std::string_view text = helpText();
  const std::string_view keys =
      "  标题  1.新的开始  2.再续前缘  3.退出游戏          选择角色  A/D 左右切换  空格 确定  0 "
      "返回主菜单\n"
      "  探索  1.角色  2.背包（放不下时 A/D 翻页）  3.交谈  4.战斗  5.移动  6.商店  "
      "M.切换地图样式（右方向键也可以）\n"
      "        0.存档并退出游戏  L.战斗记录（A/D 翻页）  J.战绩  ?.说明（本页）  这三页都按 0 "
      "返回\n"
      "  角色  1.技能（1-3 更新技能，空格 查看可更换的技能）  2.装备（1.穿戴  2.调整  3.查看）  "
      "0.返回\n"
      "  战斗  A.普通攻击  1-3.技能  P.使用道具  0.逃跑\n"
      "  移动  路线地图按地点的序号，方格地图按 W A S D 行走，0 返回      商店  1-8 购买  A/D 翻页 "
      " 0 退出\n"
      "规则：\n";
  const size_t start = text.find("：\n") + std::string_view("：\n").size();
  EXPECT_EQ(text.substr(start, keys.size()), keys);
}

TEST(Help, IsOneScreenThatFitsTheWindowAndSaysHowToGoBack) {
  const std::string screen = helpScreen();
  EXPECT_TRUE(screen.starts_with(coloured(Colour::kCyan, " 游戏说明") + "\n"));
  EXPECT_NE(screen.find(helpText()), std::string::npos);
  EXPECT_TRUE(screen.ends_with("按0返回"));
  ScreenExtent extent = screenExtent(screen);
  EXPECT_LE(extent.columns, kScreenColumns);
  EXPECT_LE(extent.rows, kScreenRows);
}

// A help line at its edges: an entry that ends in the window's last column
// stays on its line, one a column wider goes on under the first entry; two
// screens share a line only where both fit, the second from its column.
TEST(Help, LinesWrapAndShareOnlyPastTheirEdges) {
  const int room = kScreenColumns - gbkWidth("  名") - 2;  // the last entry's columns
  const std::string wide(static_cast<size_t>(room), 'w');
  EXPECT_EQ(screenLine("名", {"a", wide.substr(3)}), "  名  a  " + wide.substr(3));
  EXPECT_EQ(screenLine("名", {"a", wide.substr(2)}),
            "  名  a\n" + std::string(6, ' ') + wide.substr(2));

  const std::string left = "  左边";  // 6 columns
  EXPECT_EQ(sideBySide(left, "  右", 8), left + "  右\n");
  EXPECT_EQ(sideBySide(left, "  右", 7), left + "\n  右\n");
  const std::string right = "  " + std::string(static_cast<size_t>(kScreenColumns - 20), 'r');
  EXPECT_EQ(sideBySide(left, right, 20), left + std::string(14, ' ') + right.substr(2) + "\n");
  EXPECT_EQ(sideBySide(left, right + "r", 20), left + "\n" + right + "r\n");
}

}  // namespace
