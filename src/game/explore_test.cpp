/*
 * Drives whole games through scripted keys and compares the screens the terminal recorded with
 * text built from the same drawing functions the game uses. Most cases go through the title and
 * hero choice first; one calls explore directly on a prepared Game. Where a script ends decides
 * which screen is the last one, so the keys and the expected screen must be changed together.
 */
#include "game/explore.h"

#include <gtest/gtest.h>

#include "console/bag_listing.h"
#include "console/colour.h"
#include "console/status_panel.h"
#include "console/tables.h"
#include "game/travel.h"
#include "support/game_harness.h"

namespace {

// A new game with 猪八戒, then these keys in the exploration loop.
GameHarness playAsPigsy(std::string keys) { return GameHarness("1 d " + std::move(keys)); }

// Spells out the wording of showPlace and showCommands a second time instead of calling them, so a
// change to either text has to be made here too.
std::string placeScreen(int style, std::string_view place, std::string_view description,
                        std::string_view boss) {
  return drawWorldMap(style, place) + "你现在所处在：" + coloured(Colour::kBrightYellow, place) +
         "（" + std::string(description) + "）\n" + "遇见了：" + coloured(Colour::kGreen, boss) +
         "（按‘3’交谈）\n" +
         coloured(Colour::kBrightYellow,
                  "1.角色  2.背包  3.交谈  4.战斗  5.移动  6.商店  0.存档并退出游戏    ") +
         coloured(Colour::kBlue, "M.切换地图样式\n");
}

TEST(Explore, ShowsTheMapThePlaceAndItsGuardian) {
  GameHarness h = playAsPigsy("");
  h.run();
  EXPECT_EQ(h.terminal.lastScreen(), placeScreen(1, "高老庄", "民风淳朴，暗藏玄机", "辟尘大王"));
}

TEST(Explore, MapStyleKeyTogglesInEitherCaseAndTheRightArrowDoesToo) {
  struct Case {
    std::string keys;
    int style;
  };
  // The style starts at 1 and each M flips it: "mM" goes 1, 2, 1. The bytes 0xE0 and M are how the
  // Windows console reports the right arrow, and they must flip it once, giving 2.
  const Case cases[] = {{"m", 2}, {"mM", 1}, {"\xE0M", 2}, {"7", 1}, {"x ", 1}};
  for (const auto& c : cases) {
    GameHarness h = playAsPigsy(c.keys);
    h.run();
    EXPECT_EQ(h.game.mapStyle, c.style) << c.keys;
    EXPECT_EQ(h.terminal.lastScreen(),
              placeScreen(c.style, "高老庄", "民风淳朴，暗藏玄机", "辟尘大王"))
        << c.keys;
  }
}

TEST(Explore, ItemBagWaitsForAKeyThenRedraws) {
  GameHarness h = playAsPigsy("2");
  h.run();
  // The script stops at the pause, so the bag is still the last screen.
  EXPECT_EQ(h.terminal.lastScreen(), showItemBag(h.game.player) + "\n按下任意键返回…\n");
}

TEST(Explore, ZeroEndsTheLoop) {
  GameHarness h = playAsPigsy("0");
  Outcome outcome = h.run();
  EXPECT_EQ(outcome.status, 0);
  // Closed input would also save and give status 0, so this check is what shows that the loop
  // ended on '0' itself.
  EXPECT_EQ(h.terminal.readsPastEnd(), 0);
  // The loop clears the screen after reading a key, and a successful save prints nothing.
  EXPECT_EQ(h.terminal.lastScreen(), "");
}

TEST(Explore, EveryPassTakesThePlaceAndItsGuardianAfreshFromTheWorld) {
  struct Case {
    std::string_view staleFrom;  // where the copies left from before come from
    int32_t guardianHp;          // what a fight left of the guardian's copy
  };
  // -1 leaves the guardian's health alone, because 0 is itself a value under test. The stale
  // copies must be replaced whether they come from another place or from the same one after a
  // fight.
  const Case cases[] = {{"大唐", 1}, {"高老庄", 1}, {"高老庄", 0}, {"大唐", -1}};
  for (const Case& c : cases) {
    GameHarness h("0");
    h.game.name = "高老庄";
    h.game.place = findPlace(c.staleFrom, h.game.map);
    h.game.npc = h.game.place.boss;
    if (c.guardianHp >= 0) h.game.npc.hp = c.guardianHp;
    explore(h.game);
    const Place& world = findPlace("高老庄", h.game.map);
    EXPECT_EQ(h.game.place, world) << c.staleFrom;
    EXPECT_EQ(h.game.npc, world.boss) << c.staleFrom;
  }
}

// 'x' is not in the menu, so the loop draws the same screen again and the last two screens must
// match.
TEST(CharacterMenu, ShowsTheStatusPanelAndRedrawsOnUnlistedKeys) {
  GameHarness h = playAsPigsy("1x");
  h.run();
  std::string menu = showStatus(h.game.player, '2') + "1.技能  2.装备  0.返回";
  auto screens = h.terminal.screens();
  EXPECT_EQ(screens[screens.size() - 1], menu);
  EXPECT_EQ(screens[screens.size() - 2], menu);
}

// If the input closes after these keys, Game::run tries to save but prints no failure, so the map
// stays the last screen either way.
TEST(CharacterMenu, ZeroGoesBackToTheLoopWithoutSaving) {
  GameHarness h = playAsPigsy("10");
  h.save.failWrites = 1;  // a save here would say "open error!" and pause
  h.run();
  EXPECT_EQ(h.terminal.lastScreen(), placeScreen(1, "高老庄", "民风淳朴，暗藏玄机", "辟尘大王"));
}

// The '0' answers the equipment menu, yet the character menu must close with it.
TEST(CharacterMenu, EquipmentZeroGoesStraightBackToTheLoop) {
  GameHarness h = playAsPigsy("120");
  h.run();
  EXPECT_EQ(h.terminal.lastScreen(), placeScreen(1, "高老庄", "民风淳朴，暗藏玄机", "辟尘大王"));
}

TEST(CharacterMenu, ViewingGearPausesThenReturnsToTheCharacterMenu) {
  GameHarness h = playAsPigsy("123");
  h.run();
  EXPECT_EQ(h.terminal.lastScreen(),
            showStatus(h.game.player, '2') + showGearBag(h.game.player) + "\n按下任意键返回…\n");
  // The extra 'k' is spent on the pause; the equipment menu then returns false and the character
  // menu is drawn again.
  GameHarness after = playAsPigsy("123k");
  after.run();
  EXPECT_EQ(after.terminal.lastScreen(),
            showStatus(after.game.player, '2') + "1.技能  2.装备  0.返回");
}

}  // namespace
