// A saved game may hold any 32-bit number; playing on it must stay defined
// (the sanitizer build turns any overflow here into a failure).
#include <gtest/gtest.h>

#include <climits>

#include "content/heroes.h"
#include "support/game_harness.h"

namespace {

TEST(ExtremeNumbers, FightsGearAndItemsStopAtTheEndsOfTheRange) {
  Person hero = createHero('1');
  hero.attack = INT32_MAX;
  hero.defence = INT32_MAX;
  hero.money = INT32_MAX;
  hero.experience = INT32_MAX - 30;
  hero.mhp = INT32_MAX;
  hero.hp = INT32_MAX;
  hero.mmp = INT32_MAX;
  hero.mp = INT32_MAX;
  hero.skills[1].hp = INT32_MAX;  // a heal as large as can be saved
  GameHarness h(
      "2"
      "4ak"  // a doubled blow of the largest attack; rewards past the top
      "12"
      "1草木剑\n"
      "k"
      "0"  // wear a sword on top of the largest attack
      "4pyk"
      "1\n"  // drink 妙药 with full mana
      "2k"   // the heal on full health
      "0");
  ASSERT_FALSE(
      h.save.write(SaveData{.player = hero, .visitedPlaces = {"花果山"}, .heroCursor = '1'}));
  h.dice.push(0);  // the blow is doubled
  Outcome outcome = h.run();
  EXPECT_EQ(outcome.status, 0);
  const Person& after = h.game.player;
  EXPECT_EQ(after.money, INT32_MAX);
  EXPECT_EQ(after.attack, INT32_MAX);
  EXPECT_EQ(after.mhp, INT32_MAX);
  EXPECT_EQ(after.hp, INT32_MAX);
  EXPECT_EQ(after.mp, INT32_MAX);
  EXPECT_EQ(after.worn.size(), 1u);
  EXPECT_GT(after.lv, 1);
}

TEST(ExtremeNumbers, ABlowAtTheLowestHealthEndsAtZero) {
  Person hero = createHero('1');
  hero.hp = 1;
  hero.defence = INT32_MIN;
  GameHarness h("24a");
  ASSERT_FALSE(
      h.save.write(SaveData{.player = hero, .visitedPlaces = {"花果山"}, .heroCursor = '1'}));
  h.dice.push(1);  // the player's blow, plain
  h.dice.push(0);  // the answer, doubled
  h.run();
  EXPECT_NE(h.terminal.output().find("六耳猕猴获得胜利!"), std::string::npos);
}

}  // namespace
