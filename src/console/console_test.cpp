/*
 * Drives Console with scripted input and compares what it returns and what it writes. The reading
 * tests cover how one typed line is shared between calls, when it is dropped and what the end of
 * input does; the others cover colours and the pauses. Most tests build their own terminal, so no
 * typed text carries over.
 */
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

// The 5 goes with the refused line, and the empty line is skipped as a blank without a second
// refusal, so the question appears just twice before -1.
TEST(Console, ReadChoiceAsksAgainUntilANumberComes) {
  ScriptedTerminal terminal("abc 5\n\n  -1\n");
  Console console(terminal);
  EXPECT_EQ(console.readChoice(), -1);
  EXPECT_EQ(terminal.output(),
            "请输入你选择的序号：输入无效，请重新输入一个整数：\n请输入你选择的序号：");
}

TEST(Console, ALongTypedLineGivesEveryWordAndNumberInTurn) {
  // Each extraction starts where the last one stopped, however long the line.
  std::string line;
  for (int i = 0; i < 20000; ++i)
    line += "草木剑" + std::to_string(i) + " " + std::to_string(i) + "  ";
  ScriptedTerminal terminal(line + "\nnext\n");
  Console console(terminal);
  for (int i = 0; i < 20000; ++i) {
    ASSERT_EQ(console.readWord(), "草木剑" + std::to_string(i));
    ASSERT_EQ(console.readNumber(), i);
  }
  // Blanks still follow the last number; they are skipped before the second line is fetched.
  EXPECT_EQ(console.readWord(), "next");
  EXPECT_TRUE(terminal.exhausted());
}

TEST(Console, ReadNumberRefusesWhatIsNoInt) {
  // A sign alone has no digits, 99999999999 fits a long long but no int, and -2147483649 is one
  // below the lowest int. The 7 on the next line shows that only the refused line is dropped.
  for (const char* line : {"x\n", "-\n", "+\n", "99999999999\n", "-2147483649\n"}) {
    ScriptedTerminal terminal(std::string(line) + "7\n");
    Console console(terminal);
    EXPECT_EQ(console.readNumber(), std::nullopt) << line;
    EXPECT_EQ(console.readNumber(), 7) << line;
  }
  ScriptedTerminal limits("2147483647 -2147483648\n");
  Console console(limits);
  EXPECT_EQ(console.readNumber(), 2147483647);
  // Written as a subtraction because 2147483648 on its own does not fit an int.
  EXPECT_EQ(console.readNumber(), -2147483647 - 1);
}

TEST(Console, KeysAreNotTakenFromTheTypedLine) {
  // What a word read leaves of a line stays for the next word, never for a key.
  ScriptedTerminal terminal("草木剑 烈焰铠\nk");
  Console console(terminal);
  EXPECT_EQ(console.readWord(), "草木剑");
  // The first word read took the whole line from the terminal, so k is the next key there while
  // the second word waits in the console.
  EXPECT_EQ(console.readKey(), 'k');
  EXPECT_EQ(console.readWord(), "烈焰铠");
}

TEST(Console, EndOfInputThrowsInsteadOfRepeating) {
  ScriptedTerminal terminal("abc\n");
  Console console(terminal);
  EXPECT_THROW(console.readChoice(), InputClosed);
  // One failed read is enough: the refusal of abc leads to a second question, and the read after
  // it throws at once.
  EXPECT_EQ(terminal.readsPastEnd(), 1);
  EXPECT_THROW(console.readKey(), InputClosed);
}

TEST(Console, ColoursClosedAfterALineBreak) {
  ScriptedTerminal terminal;
  Console console(terminal);
  // The line break lies inside the coloured piece, so the reset comes after it and before the
  // cursor moves.
  console.show(coloured(Colour::kRed, "更新成功！\n") + "\x1b[10;52H");
  EXPECT_EQ(terminal.output(), "\x1b[0;31m更新成功！\n\x1b[0m\x1b[10;52H");
}

TEST(Console, WithoutColoursLeavesOutColourSequencesAndNothingElse) {
  struct Case {
    std::string printed;
    std::string written;
  };
  // The ESC c case is split into two literals because c is a hex digit and would otherwise be read
  // as part of the escape.
  const Case cases[] = {
      {"\x1b[0;31m更新成功！\n\x1b[0m", "更新成功！\n"},
      {"\x1b[10;52H\x1b[0;31m升级啦！！！\n\x1b[0m\x1b[23;1H",
       "\x1b[10;52H升级啦！！！\n\x1b[23;1H"},
      {"HP:\x1b[0;31m▉▉\x1b[0m\x1b[0;31m▏\x1b[0m 50/50", "HP:▉▉▏ 50/50"},
      {"\x1b[4;37m  /O\x1b[0m/", "  /O/"},
      {"plain [brackets] and 1;2m", "plain [brackets] and 1;2m"},
      {"\x1b[", "\x1b["},  // cut off: not a colour
      {"\x1b[12", "\x1b[12"},
      {"\x1b[>4;1m\x1b[1m", "\x1b[>4;1m"},  // ends in m but carries more than numbers: no colour
      {"\x1b"
       "c",
       "\x1b"
       "c"},
  };
  for (const Case& c : cases) {
    ScriptedTerminal terminal;
    Console console(terminal);
    console.setColours(false);
    console.show(c.printed);
    EXPECT_EQ(terminal.output(), c.written) << c.printed;
  }
  ScriptedTerminal terminal;
  Console console(terminal);
  console.setColours(false);
  console.show(coloured(Colour::kCyan, "地图"));
  EXPECT_EQ(terminal.output(), "地图");
}

TEST(Console, PausesPrintTheirLineAndTakeOneKey) {
  ScriptedTerminal terminal("ab");
  // Two keys and no line end: each pause takes exactly one, without waiting for a whole line.
  Console console(terminal);
  console.returnPause();
  console.continuePause();
  EXPECT_EQ(terminal.output(), "\n按下任意键返回…\n按下任意键以继续…\n");
  EXPECT_TRUE(terminal.exhausted());
}

}  // namespace
