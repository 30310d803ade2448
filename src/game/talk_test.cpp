/*
 * Checks the conversation printed for a boss: a heading, then one line for each speech with its
 * speaker in colour. Most tests capture the output of talk() directly, either for a Person with
 * only a name or for the guardians of the built world, and split it into lines. The last test goes
 * through the game loop, where the caller adds the pause that talk() leaves out.
 */
#include "game/talk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/bosses.h"
#include "content/world.h"
#include "game/travel.h"
#include "support/game_harness.h"
#include "support/scripted_terminal.h"

namespace {

std::string talkTo(const Person& boss) {
  ScriptedTerminal terminal;
  Console console(terminal);
  talk(console, boss);
  return terminal.output();
}

// A name is all that is set, as talk() uses nothing else of the boss.
Person named(std::string name) {
  Person person;
  person.name = std::move(name);
  return person;
}

// Only text closed by a line break counts: "a\nb" gives just "a". An unfinished last line would
// therefore be missing from the count.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// The name is coloured, while the colon and the speech after the reset stay plain.
std::string bossSays(std::string_view boss, std::string_view text) {
  return "\x1b[0;32m" + std::string(boss) + "\x1b[0m：" + std::string(text);
}

std::string iSay(std::string_view text) { return "\x1b[0;33m我\x1b[0m：" + std::string(text); }

TEST(Talk, PrintsTheHeadingThenEveryLineWithItsSpeaker) {
  EXPECT_EQ(talkTo(named("白衣修士")),
            "\x1b[1;33m[与白衣修士交谈]\x1b[0m\n" +
                bossSays("白衣修士", "我认得你，你是来找他的吗？") + "\n" + iSay("正是。") + "\n" +
                bossSays("白衣修士", "你别急，让我先试试你的实力，可不是什么人都能带走他") + "\n" +
                iSay("那就放马过来吧。") + "\n");
}

TEST(Talk, EveryGuardianGetsItsOwnScriptOrTheGreeting) {
  struct Case {
    std::string place;
    size_t lines;  // the heading included
    std::string last;
  };
  const std::vector<Case> cases = {
      {"花果山", 4,
       bossSays("六耳猕猴", "我不要你觉得我要我觉得，我才是这里的王，小玩意儿拿命来！")},
      {"龙宫", 5, bossSays("东海龙王", "好不好欺负的那就来过几招吧！")},
      {"两界山", 6, iSay("这可由不得你！来打一架吧！")},
      {"大唐", 5, iSay("那就放马过来吧。")},
      {"观音禅院", 5, iSay("该求饶的是你才对，拿命来！")},
      {"黑风山山洞", 3, iSay("我看你还没睡醒吧！")},
      {"雷音寺", 3, iSay("我看你还没睡醒吧！")},
      {"高老庄", 3, iSay("别废话了，看飞碟！")},
      {"宝象园", 3, iSay("别废话了，看飞碟！")},
      {"大雷音寺", 6, iSay("看招！")},
      {"浮屠山", 4,
       bossSays("红孩儿", "谁在唱我的歌，这可是我的原创，有版权吗你就唱，我和你拼了！")},
      {"白虎岭", 4, bossSays("白骨精", "我今天就要教你重新做人！")},
      {"万寿山", 4, bossSays("镇元子", "……")},
  };
  const WorldMap world = buildWorld(buildBosses());
  // The count and the last line together show that the right script was found and printed to its
  // end; 龙宫 expects the heading and four speeches, so 5.
  for (const Case& c : cases) {
    std::vector<std::string> lines = linesOf(talkTo(world.find(c.place).boss));
    ASSERT_EQ(lines.size(), c.lines) << c.place;
    EXPECT_EQ(lines.back(), c.last) << c.place;
  }
  // The guardians of these places have no script of their own. Their whole output is compared:
  // heading, greeting and reply, under the boss's own name.
  for (std::string place :
       {"流沙河", "黄风岭", "百脚山", "玄音洞", "盘丝洞", "渡月洞", "平顶山", "火焰山"}) {
    const Person& boss = world.find(place).boss;
    EXPECT_EQ(linesOf(talkTo(boss)),
              (std::vector<std::string>{"\x1b[1;33m[与" + boss.name + "交谈]\x1b[0m",
                                        iSay("你好呀~"), bossSays(boss.name, "你是？")}))
        << place;
  }
}

TEST(Talk, TheDarkenedBuddhaHearsThePlayerTwiceInARow) {
  std::vector<std::string> lines = linesOf(talkTo(named("如来佛祖（黑化版）")));
  ASSERT_EQ(lines.size(), 6u);
  // Both closing lines belong to the player, so speakers need not take turns.
  EXPECT_EQ(lines[4], iSay("好好好，早知道这游戏没底线，写剧情的喝醉了吧！"));
  EXPECT_EQ(lines[5], iSay("看招！"));
}

TEST(Talk, ANameOffByATrailingBlankGetsTheGreetingUnderItsOwnName) {
  // Names are matched exactly, and the stray blank stays visible in the heading and the reply.
  EXPECT_EQ(talkTo(named("白衣修士 ")), "\x1b[1;33m[与白衣修士 交谈]\x1b[0m\n" + iSay("你好呀~") +
                                            "\n" + bossSays("白衣修士 ", "你是？") + "\n");
}

TEST(Talk, KeyThreeTalksThenWaitsForAKey) {
  // This script runs out at the pause, so the talk is still the last screen. With one more key,
  // below, the loop goes on and draws the map again.
  GameHarness h("1 d 3");
  h.run();
  const WorldMap world = buildWorld(buildBosses());
  EXPECT_EQ(h.terminal.lastScreen(), talkTo(world.find("高老庄").boss) + "\n按下任意键返回…\n");
  GameHarness after("1 d 3k");
  after.run();
  EXPECT_TRUE(after.terminal.lastScreen().starts_with(drawWorldMap(1, "高老庄")));
}

}  // namespace
