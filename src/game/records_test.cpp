#include "game/records.h"

#include <gtest/gtest.h>

#include <map>

#include "console/help_screen.h"
#include "console/log_pages.h"
#include "support/game_harness.h"

namespace {

// What the exploring screen at 高老庄 shows (猪八戒's home), to see that a
// screen went back to it.
bool exploringAtHome(const std::string& screen) {
  return screen.find("你现在所处在：\x1b[1;33m高老庄") != std::string::npos &&
         screen.ends_with("M.切换地图样式\n\x1b[0m");
}

// A new game with 猪八戒, then these keys in the exploration loop.
GameHarness playAsPigsy(std::string keys) { return GameHarness("1 d " + std::move(keys)); }

TEST(Records, LShowsTheLogOnItsNewestPagePagesWithADAndZeroGoesBack) {
  struct Case {
    std::string keys;
    int page;  // of 3, where the keys leave it
  };
  const Case cases[] = {{"L", 3},    {"l", 3},    {"La", 2}, {"LA", 2}, {"Laa", 1},
                        {"Laaa", 1}, {"Laad", 2}, {"LD", 3}, {"Lx", 3}, {"La ", 2}};
  for (const Case& c : cases) {
    GameHarness h = playAsPigsy(c.keys);
    // Enough lines for three pages, however many rows a page holds.
    const size_t perPage = fightLogPages({"一"})[0].size() - std::string("一").size();
    for (size_t n = 1; n <= 2 * perPage + 1; ++n)
      h.game.fightLog.record("第" + std::to_string(n) + "件事");
    std::vector<std::string> pages = fightLogPages(h.game.fightLog.lines());
    ASSERT_EQ(pages.size(), 3u);
    h.run();
    EXPECT_EQ(h.terminal.lastScreen(),
              fightLogScreen(pages[static_cast<size_t>(c.page - 1)], c.page, 3))
        << c.keys;
    GameHarness back = playAsPigsy(c.keys + "0");
    back.run();
    EXPECT_TRUE(exploringAtHome(back.terminal.lastScreen())) << c.keys;
  }
}

TEST(Records, TheLogHoldsTheFightJustFought) {
  // A flight from 辟尘大王 and out, then the log.
  GameHarness h = playAsPigsy("40xL");
  h.run();
  const std::string screen = h.terminal.lastScreen();
  EXPECT_NE(
      screen.find("猪八戒在高老庄挑战辟尘大王\n猪八戒逃离了与辟尘大王的战斗\n猪八戒退出了战斗\n"),
      std::string::npos);
  EXPECT_NE(screen.find("第1页，共1页"), std::string::npos);
}

TEST(Records, QuestionMarkShowsTheHelpUntilZero) {
  GameHarness h = playAsPigsy("?x");
  h.run();
  auto screens = h.terminal.screens();
  EXPECT_EQ(screens[screens.size() - 1], helpScreen());
  EXPECT_EQ(screens[screens.size() - 2], helpScreen());
  GameHarness back = playAsPigsy("?x0");
  back.run();
  EXPECT_TRUE(exploringAtHome(back.terminal.lastScreen()));
}

TEST(Records, JShowsTheProgressUntilZero) {
  for (std::string key : {"J", "j"}) {
    GameHarness h = playAsPigsy(key + "x");
    h.run();
    EXPECT_EQ(
        h.terminal.lastScreen(),
        progressScreen(h.game.player, progressOf(h.game.map, h.game.roster, h.game.visitedPlaces)))
        << key;
    GameHarness back = playAsPigsy(key + "0");
    back.run();
    EXPECT_TRUE(exploringAtHome(back.terminal.lastScreen())) << key;
  }
}

TEST(Progress, CountsTheVictoriesAfterTheHomePlacePlaceByPlace) {
  struct Case {
    std::vector<std::string> visited;
    std::map<std::string, int> victories;  // the places with any
    int guardiansBeaten;
    bool lastBeaten;
  };
  const Case cases[] = {
      {{}, {}, 0, false},
      {{"高老庄"}, {}, 0, false},  // the home place alone is no victory
      {{"高老庄", "高老庄", "花果山", "花果山"}, {{"高老庄", 1}, {"花果山", 2}}, 2, false},
      // 辟尘大王 guards two places and counts once, beaten at either
      {{"高老庄", "宝象园"}, {{"宝象园", 1}}, 1, false},
      {{"高老庄", "高老庄", "宝象园"}, {{"高老庄", 1}, {"宝象园", 1}}, 1, false},
      {{"花果山", "大雷音寺"}, {{"大雷音寺", 1}}, 1, true},
      {{"花果山", "雷音寺", "无名之地"}, {}, 0, false},  // no route leads to either
  };
  GameHarness h;
  for (const Case& c : cases) {
    Progress progress = progressOf(h.game.map, h.game.roster, c.visited);
    EXPECT_EQ(progress.places.size(), h.game.map.places.size() - 1);  // every place but 雷音寺
    EXPECT_EQ(progress.guardians, static_cast<int>(h.game.roster.bosses.size()));
    EXPECT_EQ(progress.guardiansBeaten, c.guardiansBeaten) << c.visited.size();
    EXPECT_EQ(progress.lastGuardian, "如来佛祖（黑化版）");
    EXPECT_EQ(progress.lastPlace, "大雷音寺");
    EXPECT_EQ(progress.lastBeaten, c.lastBeaten) << c.visited.size();
    for (const PlaceProgress& place : progress.places) {
      EXPECT_NE(place.place, "雷音寺");
      auto won = c.victories.find(std::string(place.place));
      EXPECT_EQ(place.victories, won == c.victories.end() ? 0 : won->second) << place.place;
      EXPECT_EQ(place.guardian, h.game.map.find(place.place).boss.name);
    }
  }
}

}  // namespace
