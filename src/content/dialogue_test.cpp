/*
 * Pins what scriptFor returns for a boss name. The speakers helper turns an exchange into a short
 * string, so one comparison checks both the number of lines and who says each. The tests then
 * compare opening lines, look closer at one sung exchange, and try names that must fall through to
 * the greeting.
 */
#include "content/dialogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One letter per line: B for the boss, I for the player.
std::string speakers(std::span<const DialogueLine> lines) {
  std::string order;
  for (const DialogueLine& line : lines) order += line.byBoss ? 'B' : 'I';
  return order;
}

TEST(Dialogue, EachScriptedBossHasItsOwnExchange) {
  struct Case {
    std::string boss;
    std::string speakers;
    std::string firstLine;
  };
  const std::vector<Case> cases = {
      {"六耳猕猴", "BIB", "来者何人？既见本王，为何不拜！"},
      {"东海龙王", "IBIB", "东海龙王，我来取那定海神针。"},
      {"白龙马", "IBIBI", "你就是传说中的白龙马吗？"},
      {"白衣修士", "BIBI", "我认得你，你是来找他的吗？"},
      {"金池长老", "BIBI", "施主不妨在这里休息一晚。"},
      {"熊黑", "BI", "正好睡醒饿了就有人送上门来，我吃吃吃我啃啃啃！"},
      {"辟尘大王", "BI", "你们是来送死的吗，此路是我开，此树是我栽，要想从此过，留下买路财！"},
      {"如来佛祖（黑化版）", "BIBII",
       "你们终于来了，等你们很久了，我不是如来，我是钮祜禄如来，我黑化了，看招！"},
      {"白骨精", "BIB", "你长的好丑啊，丑八怪。"},
      {"镇元子", "BIB", "（准备开口）"},
      {"灵虚子", "IB", "你好呀~"},
  };
  for (const Case& c : cases) {
    const auto lines = scriptFor(c.boss);
    EXPECT_EQ(speakers(lines), c.speakers) << c.boss;
    // An empty exchange has no front to read, so this stops the whole test, leaving later bosses
    // unchecked.
    ASSERT_FALSE(lines.empty()) << c.boss;
    EXPECT_EQ(lines.front().text, c.firstLine) << c.boss;
  }
}

TEST(Dialogue, RedBoySingsAndThePlayerSingsBack) {
  const auto lines = scriptFor("红孩儿");
  // BIB also proves there are three lines, which makes the indexes 0 to 2 below valid.
  ASSERT_EQ(speakers(lines), "BIB");
  EXPECT_TRUE(lines[0].text.ends_with("～"));
  EXPECT_NE(lines[0].text.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string_view::npos);
  EXPECT_TRUE(lines[1].text.ends_with("～"));
  EXPECT_EQ(lines[2].text, "谁在唱我的歌，这可是我的原创，有版权吗你就唱，我和你拼了！");
}

TEST(Dialogue, ANameThatIsNotExactlyAKeyGetsTheGreeting) {
  // These are near misses of real keys: a trailing blank, a longer name, a shortened one and no
  // name at all.
  for (const std::string name : {"熊黑 ", "六耳猕猴王", "如来佛祖", ""}) {
    const auto lines = scriptFor(name);
    ASSERT_EQ(speakers(lines), "IB") << name;
    EXPECT_EQ(lines[0].text, "你好呀~");
    EXPECT_EQ(lines[1].text, "你是？");
  }
}

}  // namespace
