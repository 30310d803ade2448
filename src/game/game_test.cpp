/*
 * Plays runs of the game from a string of keys and checks the bytes shown, the outcome and the
 * game state left behind. Each harness takes its script when it is made, run() feeds it through
 * the title, hero selection and exploration, and the checks then read the split screens, the last
 * screen or the raw output. A script that stops early ends the run by end of input, so a test can
 * halt on the screen it wants to inspect.
 */
#include "game/game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "console/colour.h"
#include "console/title_banner.h"
#include "support/game_harness.h"
#include "text/escape.h"

namespace {

const std::string kMenuLine =
    coloured(Colour::kCyan, " 1.新的开始     2.再续前缘     3.退出游戏\n");

TEST(Title, FirstScreenIsNotClearedAndAsksForAChoice) {
  GameHarness h("3");
  Outcome outcome = h.run();
  EXPECT_EQ(h.terminal.output(), showTitle() + kMenuLine + "您的选择：");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.farewell, coloured(Colour::kRed, "您已成功退出游戏！\n"));
}

TEST(Title, WrongKeyClearsAndAsksAgainInRed) {
  GameHarness h("x3");
  h.run();
  auto screens = h.terminal.screens();
  // The x redraws the title and the 3 quits without drawing another screen, which leaves two.
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_EQ(screens[1], showTitle() + kMenuLine + coloured(Colour::kRed, "输入错误！请重新输入："));
}

TEST(Title, NewGameShowsTheIntro) {
  GameHarness h("1");
  Outcome outcome = h.run();
  EXPECT_NE(h.terminal.lastScreen().find("《苍岚问渡奇谭》"), std::string::npos);
  EXPECT_NE(h.terminal.lastScreen().find("按下任意键以继续…\n"), std::string::npos);
  EXPECT_EQ(outcome.status, 0);
}

TEST(Title, EndOfInputEndsTheRunWithoutRepeatingTheMenu) {
  GameHarness h("xx");
  Outcome outcome = h.run();
  EXPECT_EQ(outcome.status, 0);
  // The opening title plus one redraw for each x. The first read past the script ends the run,
  // hence a single read past the end below.
  EXPECT_EQ(h.terminal.screens().size(), 3u);
  EXPECT_EQ(h.terminal.readsPastEnd(), 1);
}

struct CarouselCase {
  std::string keys;
  std::string_view hero;
};

// The leading 1 and space reach the carousel on hero '1'. From there aA steps to '4' and then '3',
// four steps either way come back to '1', and x or return only redraws.
TEST(HeroSelection, PagingWrapsBothWaysInEitherCase) {
  const CarouselCase cases[] = {
      {"", "孙悟空"},     {"a", "唐三藏"},    {"D", "猪八戒"},  {"dd", "沙悟净"},
      {"dddd", "孙悟空"}, {"AAAA", "孙悟空"}, {"aA", "沙悟净"}, {"x\r", "孙悟空"},
  };
  for (const auto& c : cases) {
    GameHarness h("1 " + c.keys);
    h.run();
    std::string first = h.terminal.lastScreen().substr(0, h.terminal.lastScreen().find('\n'));
    EXPECT_EQ(first, "请选择你的角色：   【" + coloured(Colour::kBrightYellow, c.hero) + "】")
        << c.keys;
  }
}

// heroCursor lives in the game and is not reset when selectHero() returns false: d moves it to
// '2', 0 leaves, and the next new game opens on that same hero.
TEST(HeroSelection, ZeroGoesBackToTitleKeepingTheHeroShown) {
  GameHarness h("1 d01 ");
  h.run();
  auto screens = h.terminal.screens();
  // intro, carousel, carousel, cleared title, intro, carousel
  ASSERT_GE(screens.size(), 6u);
  // The plain prompt is back, not the red one: leaving the carousel does not count as a wrong key.
  EXPECT_EQ(screens[4], showTitle() + kMenuLine + "您的选择：");
  EXPECT_NE(screens.back().find("猪八戒"), std::string::npos);
  EXPECT_FALSE(h.game.heroInPlay);
}

TEST(HeroSelection, ConfirmingMakesTheHeroThePlayerAtHome) {
  GameHarness h("1 dd ");
  h.run();
  EXPECT_EQ(h.game.player.name, "沙悟净");
  EXPECT_EQ(h.game.name, "流沙河");
  // A new hero's list holds its home alone; later entries would be victories.
  EXPECT_EQ(h.game.visitedPlaces, std::vector<std::string>{"流沙河"});
  EXPECT_EQ(h.game.heroCursor, '3');
  EXPECT_TRUE(h.game.heroInPlay);
  EXPECT_EQ(h.game.player.itemBag.size(), 3u);
  EXPECT_EQ(h.game.player.gearBag.size(), 4u);
}

TEST(HeroSelection, CarouselScreenIsTwentyTwoLines) {
  GameHarness h("1 ");
  h.run();
  std::string screen = h.terminal.lastScreen();
  EXPECT_EQ(std::count(screen.begin(), screen.end(), '\n'), 22);
}

}  // namespace

TEST(NoColour, AWholeGameIsTheSameBytesWithoutItsColourSequences) {
  // The title, a hero, the status panel, the shop, a fight and the maps.
  const std::string keys =
      "x1 d 1k06d0"
      "4aaaaaaaaaak"
      "m5w"
      "m51"
      "0";
  GameHarness coloured(keys);
  coloured.run();
  GameHarness plain(keys);
  plain.console.setColours(false);
  plain.run();
  // The coloured run's bytes with every ESC [ digits m taken out.
  std::string expected;
  std::string_view bytes = coloured.terminal.output();
  while (!bytes.empty()) {
    // An ordinary byte gives length 0, raised to 1 below so that the loop moves on; a multibyte
    // character is copied byte by byte.
    size_t length = bytes[0] == '\x1b' ? escapeLength(bytes) : 0;
    std::string_view sequence = bytes.substr(0, std::max<size_t>(length, 1));
    if (!sequence.starts_with("\x1b[") || !sequence.ends_with('m')) expected += sequence;
    bytes.remove_prefix(sequence.size());
  }
  // Guards the comparison below: if the first run held no colour sequences, the two outputs would
  // match without proving anything.
  EXPECT_NE(expected, coloured.terminal.output());
  EXPECT_EQ(plain.terminal.output(), expected);
  EXPECT_NE(plain.terminal.output().find("\x1b[7;67H"), std::string::npos);  // cursor moves stay
}

TEST(Title, TheStartupNoticeStandsInRedUnderTheMenuOnEveryShowing) {
  struct Case {
    std::string notice;
    std::string shown;
  };
  // A notice without a final newline gains one, and a notice that has one gets no second.
  const Case cases[] = {
      {"", ""},
      {"存档文件夹无法写入：/home/a/.local/share/duqitan：Permission denied",
       coloured(Colour::kRed,
                "存档文件夹无法写入：/home/a/.local/share/duqitan：Permission denied\n")},
      {"第一行\n第二行\n", coloured(Colour::kRed, "第一行\n第二行\n")},
  };
  for (const Case& c : cases) {
    GameHarness h("x3");
    h.game.startupNotice = c.notice;
    h.run();
    auto screens = h.terminal.screens();
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[0], showTitle() + kMenuLine + c.shown + "您的选择：");
    EXPECT_EQ(screens[1],
              showTitle() + kMenuLine + c.shown + coloured(Colour::kRed, "输入错误！请重新输入："));
  }
}
