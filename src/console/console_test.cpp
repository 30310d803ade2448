#include "console/console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scripted_terminal.h"

namespace {

TEST(Console, ReadChoiceTakesTheNumberAndLeavesTheRestOfTheLine) {
  ScriptedTerminal terminal("12abc\n");
  Console console(terminal);
  EXPECT_EQ(console.readChoice(), 12);
  EXPECT_EQ(terminal.output(), "请输入你选择的序号：");
  EXPECT_EQ(console.readWord(), "abc");
}

TEST(Console, ReadChoiceAsksAgainUntilANumberComes) {
  ScriptedTerminal terminal("abc 5\n\n  -1\n");
  Console console(terminal);
  EXPECT_EQ(console.readChoice(), -1);
  EXPECT_EQ(terminal.output(),
            "请输入你选择的序号：输入无效，请重新输入一个整数：\n请输入你选择的序号：");
}

TEST(Console, ReadNumberRefusesWhatIsNoInt) {
  for (const char* line : {"x\n", "-\n", "+\n", "99999999999\n", "-2147483649\n"}) {
    ScriptedTerminal terminal(std::string(line) + "7\n");
    Console console(terminal);
    EXPECT_EQ(console.readNumber(), std::nullopt) << line;
    EXPECT_EQ(console.readNumber(), 7) << line;
  }
  ScriptedTerminal limits("2147483647 -2147483648\n");
  Console console(limits);
  EXPECT_EQ(console.readNumber(), 2147483647);
  EXPECT_EQ(console.readNumber(), -2147483647 - 1);
}

TEST(Console, KeysAreNotTakenFromTheTypedLine) {
  // What a word read leaves of a line stays for the next word, never for a key.
  ScriptedTerminal terminal("草木剑 烈焰铠\nk");
  Console console(terminal);
  EXPECT_EQ(console.readWord(), "草木剑");
  EXPECT_EQ(console.readKey(), 'k');
  EXPECT_EQ(console.readWord(), "烈焰铠");
}

TEST(Console, EndOfInputThrowsInsteadOfRepeating) {
  ScriptedTerminal terminal("abc\n");
  Console console(terminal);
  EXPECT_THROW(console.readChoice(), InputClosed);
  EXPECT_EQ(terminal.readsPastEnd(), 1);
  EXPECT_THROW(console.readKey(), InputClosed);
}

TEST(Console, ColoursClosedAfterALineBreak) {
  ScriptedTerminal terminal;
  Console console(terminal);
  console.colour(Colour::kRed, "更新成功！\n");
  console.moveCursor(10, 52);
  EXPECT_EQ(terminal.output(), "\x1b[0;31m更新成功！\n\x1b[0m\x1b[10;52H");
}

TEST(Console, PausesPrintTheirLineAndTakeOneKey) {
  ScriptedTerminal terminal("ab");
  Console console(terminal);
  console.returnPause();
  console.continuePause();
  EXPECT_EQ(terminal.output(), "\n按下任意键返回…\n按下任意键以继续…\n");
  EXPECT_TRUE(terminal.exhausted());
}

}  // namespace
