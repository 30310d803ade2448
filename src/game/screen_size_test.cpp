#include "console/screen_size.h"

#include <gtest/gtest.h>

#include <string>

#include "console/world_map.h"
#include "content/heroes.h"
#include "game/battle.h"
#include "game/talk.h"
#include "support/game_harness.h"
#include "support/screen_extent.h"

namespace {

// A bag's listing grows by a line for every item the player carries, and
// scrolls as any long listing does: the window is measured by what stands
// before it.
std::string_view fixedPart(std::string_view screen) {
  for (std::string_view heading : {"的物品背包中有：", "的装备背包中有以下物品："}) {
    size_t at = screen.find(heading);
    if (at != std::string_view::npos) screen = screen.substr(0, screen.rfind('\n', at) + 1);
  }
  return screen;
}

ScreenExtent widest(ScreenExtent a, ScreenExtent b) {
  return {std::max(a.columns, b.columns), std::max(a.rows, b.rows)};
}

// The screen as it stands each time the game waits for the player, measured.
// (What a screen writes after its last wait is cleared before anyone sees it.)
class MeasuringTerminal : public ScriptedTerminal {
 public:
  using ScriptedTerminal::ScriptedTerminal;
  std::optional<int> readKey() override {
    measure();
    return ScriptedTerminal::readKey();
  }
  std::optional<std::string> readLine() override {
    measure();
    return ScriptedTerminal::readLine();
  }

  ScreenExtent needed;

 private:
  void measure() {
    const std::string screen = lastScreen();
    ScreenExtent extent = screenExtent(fixedPart(screen));
    EXPECT_LE(extent.columns, kScreenColumns) << screen;
    EXPECT_LE(extent.rows, kScreenRows) << screen;
    needed = widest(needed, extent);
  }
};

// What a player does at one place: both maps, the character, skill and
// equipment menus, the bag, a talk, the shop, a fight with an item and
// skills, then on along the route map (a wrong key first).
std::string visitOnePlace(char destination) {
  std::string keys = "mm";
  keys += "11 k12x";       // skills: the overview, a swap, a wrong key
  keys += "k0";            // its pause, out of the skill menu
  keys += "23k22x\n0\nk";  // equipment: the gear, a change that finds nothing
  keys += "21x\n0\nk0";    // a wear that finds nothing; out of the character menu
  keys += "2k3k";          // the bag, a talk
  keys += "61dda0";        // the shop: a purchase and every page
  keys += "4py1\n123";     // a fight: an item, then the skills
  keys += std::string(40, 'a') + "kk";
  keys += "59";  // the route map, a wrong destination
  keys += destination;
  return keys;
}

TEST(ScreenSize, IsMeasuredWhereTheCursorGoes) {
  struct Case {
    std::string screen;
    int columns, rows;
  };
  const Case cases[] = {
      {"", 0, 1},
      {"金币：100", 9, 1},
      {"ab\n", 2, 2},  // the cursor waits on the next row
      {"\x1b[0;31mab\x1b[0m\n\x1b[1;63H【石精】", 70, 2},
      {"\x1b[23;1H按下任意键返回…", 16, 23},
  };
  for (const Case& c : cases) {
    ScreenExtent extent = screenExtent(c.screen);
    EXPECT_EQ(extent.columns, c.columns) << c.screen;
    EXPECT_EQ(extent.rows, c.rows) << c.screen;
  }
}

TEST(ScreenSize, TheWindowTheGameAsksForHoldsItsWidestAndTallestScreens) {
  ScreenExtent needed;
  SeededDice seeded(2024);  // fights go every way with these dice: won, lost, fled
  // Four whole games, one per hero, over a shared save.
  GameHarness h;
  for (int hero = 0; hero < 4; ++hero) {
    std::string keys = "1 " + std::string(static_cast<size_t>(hero), 'd') + " ";
    for (char destination : std::string("1213121312")) keys += visitOnePlace(destination);
    keys += "m5w5d5s5am0";
    MeasuringTerminal terminal(keys);
    Console console(terminal);
    Game game(console, seeded, h.save);
    game.run();
    needed = widest(needed, terminal.needed);
  }
  // Every place's map, talk and fight, whether or not the walk above came there.
  ScriptedTerminal terminal;
  Console console(terminal);
  for (const Place& place : h.game.map.places) {
    for (int style : {1, 2}) needed = widest(needed, screenExtent(drawWorldMap(style, place.name)));
    talk(console, place.boss);
    needed = widest(needed, screenExtent(terminal.lastScreen()));
    console.clearScreen();
    for (char hero = '1'; hero <= '4'; ++hero) {
      Person player = createHero(hero);
      Person boss = place.boss;
      Arena arena{console, seeded, player, boss, hero};
      needed = widest(needed, screenExtent(fightPanels(arena) + battleMenu(player)));
    }
  }
  EXPECT_EQ(needed.columns, kScreenColumns);
  EXPECT_EQ(needed.rows, kScreenRows);
}

}  // namespace
