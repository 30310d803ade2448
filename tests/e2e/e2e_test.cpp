#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "pty_session.h"

namespace {

// A new game with 猪八戒, up to the exploration screen.
void startAsPigsy(PtySession& game) {
  ASSERT_TRUE(game.waitForText("您的选择："));
  game.type("1");
  ASSERT_TRUE(game.waitForText("按下任意键以继续…"));
  game.type("x");
  ASSERT_TRUE(game.waitForText("请选择你的角色"));
  game.type("d");
  ASSERT_TRUE(game.waitForText("猪八戒"));
  game.type(" ");
  ASSERT_TRUE(game.waitForText("你现在所处在：高老庄"));
}

// Every row that holds `bar` ends with it in the same column.
void expectRightEdgesLineUp(const PtySession& game, std::string_view bar, int firstRow,
                            int lastRow) {
  std::optional<int> column;
  for (int r = firstRow; r <= lastRow; ++r) {
    std::string row = game.row(r);
    std::optional<int> edge = game.lastColumnOf(r, bar);
    ASSERT_TRUE(edge) << "row " << r << ": " << row;
    ASSERT_GT(*edge, *game.columnOf(r, bar)) << "row " << r << ": " << row;
    if (!column) column = edge;
    EXPECT_EQ(*edge, *column) << "row " << r << ": " << row;
  }
}

TEST(Terminal, TitleBoxLinesUpInAUtf8Terminal) {
  TempDir home;
  PtySession game({.dataHome = home.path()});
  ASSERT_TRUE(game.waitForText("您的选择："));
  int top = *game.rowOf("┏");
  EXPECT_EQ(game.columnOf(top, "┓"), game.columnOf(top + 5, "┛"));
  expectRightEdgesLineUp(game, "┃", top + 1, top + 4);
  EXPECT_EQ(game.columnOf(top + 1, "┃"), game.columnOf(top, "┏"));
  EXPECT_EQ(game.lastColumnOf(top + 1, "┃"), game.columnOf(top, "┓"));
}

TEST(Terminal, BothWorldMapsLineUpInAUtf8Terminal) {
  TempDir home;
  PtySession game({.dataHome = home.path()});
  startAsPigsy(game);
  int header = *game.rowOf("地图：");
  expectRightEdgesLineUp(game, "║", header + 1, header + 17);
  game.type("m");
  ASSERT_TRUE(game.waitUntil([&] { return game.rowOf("大雷音寺  ").has_value() ||
                                          game.row(header + 1).find("盘丝洞") != std::string::npos; }));
  game.settle();
  expectRightEdgesLineUp(game, "║", header + 1, header + 10);
}

TEST(Terminal, AQuitFromTheTitleLeavesTheMessageOnTheNormalScreen) {
  TempDir home;
  PtySession game({.dataHome = home.path()});
  ASSERT_TRUE(game.waitForText("您的选择："));
  game.type("3");
  EXPECT_EQ(game.waitForExit(), 0);
  EXPECT_TRUE(game.rowOf("您已成功退出游戏！"));
  EXPECT_FALSE(game.rowOf("您的选择："));
}

TEST(Terminal, ASecondCopyIsRefusedWhileOneRuns) {
  TempDir home;
  PtySession first({.dataHome = home.path()});
  ASSERT_TRUE(first.waitForText("您的选择："));
  PtySession second({.dataHome = home.path()});
  EXPECT_EQ(second.waitForExit(), 1);
  EXPECT_TRUE(second.rowOf("游戏已在另一个窗口中运行，请先退出该游戏"));
  EXPECT_TRUE(first.rowOf("您的选择："));
}

}  // namespace
