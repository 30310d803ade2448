// The game in Traditional characters, as a player in Taiwan or Hong Kong runs
// it: the locale (or --script) chooses the script, every screen, the size
// notice, the farewell and the --log file come in it, a name typed in it is
// understood, and the save it leaves is the Simplified one every game reads.

#include <gtest/gtest.h>
#include <locale.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "pty_session.h"

namespace {

bool haveGbkLocale() {
  locale_t locale = newlocale(LC_ALL_MASK, "zh_CN.GBK", nullptr);
  if (locale == nullptr) return false;
  freelocale(locale);
  return true;
}

// A new game with 孫悟空, who wears 草木劍 typed in Traditional characters
// (a wrong character first, taken back), then saves with 0.
void wearTheWoodenSwordAndSave(PtySession& game) {
  ASSERT_TRUE(game.waitForText("1.新的開始     2.再續前緣     3.退出遊戲"));
  game.type("1");
  ASSERT_TRUE(game.waitForText("按下任意鍵以繼續…"));
  game.type("x");
  ASSERT_TRUE(game.waitForText("請選擇你的角色"));
  game.type(" ");
  ASSERT_TRUE(game.waitForText("你現在所處在：花果山（鳥語花香，冰川山峰，仙氣繚繞）"));
  game.type("121");
  ASSERT_TRUE(game.waitForText("請輸入你想穿戴的裝備名字："));
  game.type("草木刀\x7f劍");
  ASSERT_TRUE(game.waitForText("草木劍"));
  game.type("\r");
  ASSERT_TRUE(game.waitForText("穿戴成功!")) << game.screenText();
  game.type("x");
  ASSERT_TRUE(game.waitForText("1.技能  2.裝備  0.返回"));
  game.type("0");
  ASSERT_TRUE(game.waitForText("0.存檔並退出遊戲"));
  game.type("0");
  EXPECT_EQ(game.waitForExit(), 0);
}

// The gear bag of the continued game, which no longer holds what was worn.
void continueToTheGearBag(PtySession& game, std::string_view continueKey,
                          std::string_view gearBag) {
  game.type(continueKey);
  ASSERT_TRUE(game.waitForText("花果山"));
  game.type("123");
  ASSERT_TRUE(game.waitForText(gearBag)) << game.screenText();
  game.settle();
}

TEST(Script, ATaiwanLocalePlaysInTraditionalAndItsHeroContinuesInASimplifiedGameAndBack) {
  TempDir home;
  {
    PtySession game({.dataHome = home.path(), .locale = "zh_TW.UTF-8"});
    wearTheWoodenSwordAndSave(game);
    EXPECT_TRUE(game.rowOf("遊戲已存檔：" + home.path() + "/duqitan/vey.dat")) << game.screenText();
  }
  {
    PtySession game({.dataHome = home.path(), .locale = "zh_CN.UTF-8"});
    ASSERT_TRUE(game.waitForText("您的选择："));
    continueToTheGearBag(game, "2", "的装备背包中有以下物品：");
    EXPECT_TRUE(game.rowOf("1. 马宫指环 增加血量：20"));
    EXPECT_TRUE(game.rowOf("2. 烈焰铠 增加防御：10")) << game.screenText();
    EXPECT_FALSE(game.rowOf("草木剑"));
    game.type("x0");
    ASSERT_TRUE(game.waitForText("0.存档并退出游戏"));
    game.type("0");
    EXPECT_EQ(game.waitForExit(), 0);
  }
  {
    PtySession game({.dataHome = home.path(), .locale = "zh_HK.UTF-8"});
    ASSERT_TRUE(game.waitForText("您的選擇："));
    continueToTheGearBag(game, "2", "的裝備背包中有以下物品：");
    EXPECT_TRUE(game.rowOf("2. 烈焰鎧 增加防禦：10")) << game.screenText();
    EXPECT_FALSE(game.rowOf("草木劍"));
  }
}

// The save's path is a name, shown as it is: OpenCC would make 台北 臺北.
TEST(Script, TheSaveIsConfirmedWithItsPathAsItIs) {
  TempDir home;
  const std::string folder = home.path() + "/台北";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  PtySession game({.dataHome = folder, .locale = "zh_TW.UTF-8"});
  ASSERT_TRUE(game.waitForText("您的選擇："));
  game.type("1x ");
  ASSERT_TRUE(game.waitForText("0.存檔並退出遊戲"));
  game.type("0");
  EXPECT_EQ(game.waitForExit(), 0);
  EXPECT_TRUE(game.rowOf("遊戲已存檔：" + folder + "/duqitan/vey.dat")) << game.screenText();
}

// So is it when the game's own fault ends the run, on the error stream.
TEST(Script, AFaultInATraditionalGameNamesTheSaveAsItIs) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers' allocator takes the allocations the fault is injected into";
#endif
  TempDir home;
  const std::string folder = home.path() + "/台北";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  PtySession game({.dataHome = folder,
                   .locale = "zh_TW.UTF-8",
                   .environment = {{"LD_PRELOAD", DUQITAN_FAULT_SHIM}}});
  ASSERT_TRUE(game.waitForText("您的選擇："));
  game.type("1x ");
  ASSERT_TRUE(game.waitForText("0.存檔並退出遊戲"));
  game.type("\x1d");
  EXPECT_EQ(game.waitForExit(), 70);
  game.settle();
  std::optional<int> told = game.rowOf("遊戲出錯，已中止：std::bad_alloc");
  ASSERT_TRUE(told) << game.screenText();
  EXPECT_EQ(game.rowOf("遊戲已存檔：" + folder + "/duqitan/vey.dat"), *told + 1)
      << game.screenText();
}

// The command line overrides the locale both ways.
TEST(Script, TheScriptOptionOverridesTheLocale) {
  TempDir home;
  {
    PtySession game({.dataHome = home.path(),
                     .locale = "zh_TW.UTF-8",
                     .arguments = {"--script", "simplified"}});
    ASSERT_TRUE(game.waitForText("1.新的开始     2.再续前缘     3.退出游戏"));
    game.type("3");
    EXPECT_EQ(game.waitForExit(), 0);
    EXPECT_TRUE(game.rowOf("您已成功退出游戏！")) << game.screenText();
  }
  {
    PtySession game({.dataHome = home.path(), .arguments = {"--script=traditional"}});
    ASSERT_TRUE(game.waitForText("1.新的開始     2.再續前緣     3.退出遊戲"));
    game.type("3");
    EXPECT_EQ(game.waitForExit(), 0);
    EXPECT_TRUE(game.rowOf("您已成功退出遊戲！")) << game.screenText();
  }
}

// A GBK terminal drawn by a UTF-8 one (luit in tmux): every Traditional
// character has its GBK form and the boxes still close; what is typed comes
// in GBK and is understood.
TEST(Script, AGbkTerminalShowsTheTraditionalGameWithItsBoxesClosed) {
  if (!haveGbkLocale()) GTEST_SKIP() << "no zh_CN.GBK locale (localedef -i zh_CN -f GBK zh_CN.GBK)";
  TempDir home;
  PtySession game({.dataHome = home.path(),
                   .locale = "zh_CN.GBK",
                   .arguments = {"--script", "traditional"},
                   .gbkTerminal = true});
  ASSERT_TRUE(game.waitForText("文字版《蒼嵐問渡奇譚》"));
  int top = *game.rowOf("┏");
  for (int r = top + 1; r <= top + 4; ++r) {
    EXPECT_EQ(game.lastColumnOf(r, "┃"), game.columnOf(top, "┓")) << game.row(r);
  }
  EXPECT_FALSE(game.rowOf("?")) << game.screenText();
  wearTheWoodenSwordAndSave(game);
}

TEST(Script, TheSizeNoticeAndTheLogFileComeInTheScriptToo) {
  TempDir home;
  const std::string log = home.path() + "/fight.log";
  PtySession game({.dataHome = home.path(),
                   .locale = "zh_HK.UTF-8",
                   .rows = 24,
                   .columns = 80,
                   .arguments = {"--log", log}});
  ASSERT_TRUE(game.waitForText("請放大窗口"));
  EXPECT_TRUE(game.rowOf("窗口大小：寬80 高24")) << game.screenText();
  game.resize(40, 120);
  ASSERT_TRUE(game.waitForText("您的選擇："));
  game.type("1");
  ASSERT_TRUE(game.waitForText("按下任意鍵以繼續…"));
  game.type("x");
  ASSERT_TRUE(game.waitForText("請選擇你的角色"));
  game.type(" ");
  ASSERT_TRUE(game.waitForText("你現在所處在："));
  game.type("4");
  ASSERT_TRUE(game.waitForText("P.使用道具"));
  game.type("0");
  ASSERT_TRUE(game.waitForText("是否撤退"));
  std::ifstream in(log, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"孫悟空在花果山挑戰六耳獼猴",
                                             "孫悟空逃離了與六耳獼猴的戰鬥"}));
}

}  // namespace
