#include "console/screen_size.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "console/screen_keys.h"
#include "content/heroes.h"
#include "game/battle.h"
#include "game/equipment.h"
#include "game/game.h"
#include "game/talk.h"
#include "game/travel.h"
#include "support/game_harness.h"
#include "support/screen_extent.h"
#include "text/script.h"
#include "text/width.h"

namespace {

constexpr std::string_view kBagHeadings[] = {"的物品背包中有：", "的装备背包中有以下物品："};

// Where the last bag listing of a screen starts (the start of its heading's
// line), or npos.
size_t lastListing(std::string_view screen) {
  size_t listing = std::string_view::npos;
  for (std::string_view heading : kBagHeadings) {
    size_t at = screen.rfind(heading);
    if (at == std::string_view::npos) continue;
    size_t line = screen.rfind('\n', at);
    line = line == std::string_view::npos ? 0 : line + 1;
    if (listing == std::string_view::npos || line > listing) listing = line;
  }
  return listing;
}

// What stands before a bag's listing must fit the window; the listing
// itself is measured where it is first asked about (below). Its lines count
// for the width.
std::string_view fixedPart(std::string_view screen) {
  for (std::string_view heading : kBagHeadings) {
    size_t at = screen.find(heading);
    if (at != std::string_view::npos) screen = screen.substr(0, screen.rfind('\n', at) + 1);
  }
  return screen;
}

ScreenExtent windowFor(std::string_view screen) {
  return {screenExtent(screen).columns, screenExtent(fixedPart(screen)).rows};
}

ScreenExtent widest(ScreenExtent a, ScreenExtent b) {
  return {std::max(a.columns, b.columns), std::max(a.rows, b.rows)};
}

// The page a paged screen shows and how many it has ("第2页，共5页"), or
// nothing for a screen of one page.
std::optional<std::pair<int, int>> pageOf(std::string_view screen) {
  size_t line = screen.rfind("页  >> D");
  if (line == std::string_view::npos) return std::nullopt;
  size_t of = screen.rfind("页，共", line);
  size_t page = screen.rfind("第", of);
  auto number = [](std::string_view digits) {
    int n = 0;
    for (char c : digits) n = n * 10 + (c - '0');
    return n;
  };
  const size_t pageDigits = page + std::string_view("第").size();
  const size_t countDigits = of + std::string_view("页，共").size();
  return std::pair{number(screen.substr(pageDigits, of - pageDigits)),
                   number(screen.substr(countDigits, line - countDigits))};
}

// The columns of each line of a screen, by the game's width rule.
std::vector<int> lineWidths(std::string_view screen) {
  std::vector<int> widths;
  for (;;) {
    size_t end = screen.find('\n');
    widths.push_back(gbkWidth(screen.substr(0, end)));
    if (end == std::string_view::npos) return widths;
    screen.remove_prefix(end + 1);
  }
}

// The screen as it stands each time the game waits for the player, measured;
// in Traditional characters, each of its lines takes the same columns, so
// it fits the same window with every box closed.
// (What a screen writes after its last wait is cleared before anyone sees it.)
// A bag's listing, at the first wait after it was written, must stand whole
// in the window with what follows it: its heading and every entry it shows,
// which are gathered in `listed`.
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
  std::set<int> listed;
  int listings = 0;

 protected:
  void measure() {
    const std::string screen = lastScreen();
    ScreenExtent extent = windowFor(screen);
    EXPECT_LE(extent.columns, kScreenColumns) << screen;
    EXPECT_LE(extent.rows, kScreenRows) << screen;
    needed = widest(needed, extent);
    for (Script script : {Script::kTaiwan, Script::kHongKong}) {
      EXPECT_EQ(lineWidths(inScript(screen, script)), lineWidths(screen))
          << inScript(screen, script);
    }
    const size_t listing = lastListing(screen);
    const size_t screenStart = output().size() - screen.size();
    if (listing != std::string::npos && screenStart + listing >= measuredUpTo_) {
      ++listings;
      const std::string_view shown = std::string_view(screen).substr(listing);
      EXPECT_LE(screenExtent(shown).rows, kScreenRows) << screen;
      for (size_t line = shown.find('\n'); line != std::string_view::npos;
           line = shown.find('\n', line + 1)) {
        const size_t end = shown.find_first_not_of("0123456789", line + 1);
        if (end > line + 1 && end < shown.size() && shown[end] == '.') {
          listed.insert(std::stoi(std::string(shown.substr(line + 1, end - line - 1))));
        }
      }
    }
    measuredUpTo_ = output().size();
  }

 private:
  size_t measuredUpTo_ = 0;
};

// Turns every page of a paged bag, D from the first to the last, before the
// script's next key answers it.
class PageTurningTerminal : public MeasuringTerminal {
 public:
  using MeasuringTerminal::MeasuringTerminal;
  std::optional<int> readKey() override {
    const std::string screen = lastScreen();
    std::optional<std::pair<int, int>> page = pageOf(screen);
    if (lastListing(screen) != std::string::npos && page && page->first < page->second) {
      measure();
      return 'd';
    }
    return MeasuringTerminal::readKey();
  }
};

// What a player does at one place: both maps, the character, skill and
// equipment menus, the bag, a talk, the shop, a fight with an item and
// skills, then on along the route map (a wrong key first). A gear bag
// too long for the window is paged before a name, and the Enter before each
// name goes on from it (a bag that fits takes it as a blank before the name).
std::string visitOnePlace(char destination) {
  std::string keys = "mm";
  keys += "11 k12x";  // skills: the overview, a swap, a wrong key
  keys += "k0";       // its pause, out of the skill menu
  // Equipment: the gear, a change that finds nothing, a wear that finds
  // nothing; out of the character menu.
  keys += "23k22\nx\n0\nk";
  keys += "21\nx\n0\nk0";
  keys += "2k3k";       // the bag, a talk
  keys += "61dda0";     // the shop: a purchase and every page
  keys += "4py1\n123";  // a fight: an item, then the skills
  keys += std::string(40, 'a') + "kk";
  // The log, a page back and forth; the progress; the help.
  keys += "Laad0J0?0";
  keys += "59";  // the route map, a wrong destination
  keys += destination;
  return keys;
}

// A whole game for each hero, over one save: the keys as a new game, or
// "2" and the saved hero's own key to continue it.
ScreenExtent wholeGames(Dice& dice, MemorySaveStore& save, bool continued) {
  ScreenExtent needed;
  for (int hero = 0; hero < 4; ++hero) {
    std::string keys = continued ? "2" : "1 " + std::string(static_cast<size_t>(hero), 'd') + " ";
    for (char destination : std::string("1213121312")) keys += visitOnePlace(destination);
    keys += "m5w5d5s5am0";
    PageTurningTerminal terminal(keys);
    Console console(terminal);
    Game game(console, dice, save);
    if (continued) {
      const char key = static_cast<char>('1' + hero);
      Person person = createHero(key);
      // Everything there is, three times over: the shop's goods and every
      // guardian's drops, each in the bag it goes to.
      for (int round = 0; round < 3; ++round) {
        for (const Item& good : game.shop) person.takeItem(good);
        for (const Person& boss : game.roster.bosses) {
          for (const Item& drop : boss.itemBag) person.takeItem(drop);
        }
      }
      std::string home(*homePlace(heroName(key)));
      EXPECT_FALSE(
          save.write(SaveData{.player = person, .visitedPlaces = {home}, .heroCursor = key}));
    }
    game.run();
    EXPECT_TRUE(terminal.exhausted());
    needed = widest(needed, terminal.needed);
    for (std::string_view title : {" 战斗记录", " 战绩", " 游戏说明"}) {
      EXPECT_NE(terminal.output().find(title), std::string::npos) << hero << title;
    }
  }
  return needed;
}

// Every hero beats every guardian with its first blow, every draw 0: the
// blow doubled, the coins once, and the drops falling. Once a point short of
// the next level (the drops' line, then how far the level is, under the fight)
// and once reaching it (the status panel, the pause on its own row).
ScreenExtent victoriesWithDrops(MemorySaveStore& save) {
  ScreenExtent needed;
  for (char hero = '1'; hero <= '4'; ++hero) {
    for (int afterTheFight : {24, 25}) {
      MeasuringTerminal terminal;
      Console console(terminal);
      ScriptedDice dice({}, 0);
      Game game(console, dice, save);
      for (const Place& place : game.map.places) {
        game.player = createHero(hero);
        game.player.attack = 1'000'000;
        game.player.experience = afterTheFight - place.boss.experience;
        terminal.feed("ak");
        battle(game, place.name, hero);
        const std::string screen = terminal.lastScreen();
        EXPECT_EQ(game.player.itemBag.size() + game.player.gearBag.size(),
                  createHero(hero).itemBag.size() + createHero(hero).gearBag.size() + 2)
            << place.name;
        if (afterTheFight == 24) {
          EXPECT_NE(screen.find("恭喜获得："), std::string::npos) << screen;
          EXPECT_NE(screen.find("距离升级还差：1经验值"), std::string::npos) << screen;
        } else {
          EXPECT_NE(screen.find("升级啦！！！"), std::string::npos) << screen;
        }
      }
      EXPECT_TRUE(terminal.exhausted());
      needed = widest(needed, terminal.needed);
    }
  }
  return needed;
}

// Each screen that lists a bag, as a player answers it: the item bag and the
// gear bag shown, an item used in a fight, a piece worn and one exchanged.
struct BagScreen {
  std::string_view name;
  std::string keys;  // after every page has been turned
  std::function<void(Console&, Person&)> show;
};

// The games measured above open every screen the exploring screen's keys
// lead to: a key added there is measured once the visit presses it.
TEST(ScreenSize, TheMeasuredVisitPressesEveryKeyOfTheExploringScreen) {
  const std::string visit = visitOnePlace('1');
  for (const auto& row : kExploreKeys) {
    for (char key : row.keys) {
      const char lower = static_cast<char>(key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key);
      EXPECT_TRUE(visit.find(key) != std::string::npos || visit.find(lower) != std::string::npos)
          << "visitOnePlace() never presses '" << key << "'";
    }
  }
}

TEST(ScreenSize, BagsOfEveryLengthShowTheirHeadingAndEveryEntryInTheWindow) {
  FightLog log;
  const std::vector<BagScreen> screens = {
      {"物品背包", "k", [](Console& c, Person& p) { viewItemBag(c, p); }},
      {"查看装备", "k", [](Console& c, Person& p) { viewGearBag(c, p); }},
      {"使用物品", "y1\nn", [&](Console& c, Person& p) { useItem(c, p, log); }},
      {"穿戴装备", "k没有\n0\n", [](Console& c, Person& p) { wearPrompt(c, p); }},
      {"调整装备", "k没有\n0\n", [](Console& c, Person& p) { changePrompt(c, p, '1'); }},
  };
  const Item potion("还魂丹", "物品", 0, 0, 50, 0);
  const Item ring("马宫指环", "饰品", 0, 10, 20, 30);
  for (size_t entries = 0; entries <= 300; ++entries) {
    for (const BagScreen& screen : screens) {
      Person hero = createHero('1');
      hero.itemBag.assign(entries, potion);
      hero.gearBag.assign(entries, ring);
      PageTurningTerminal terminal(screen.keys);
      Console console(terminal);
      screen.show(console, hero);
      EXPECT_GE(terminal.listings, 1) << screen.name << entries;
      std::set<int> every;
      for (int n = 1; n <= static_cast<int>(entries); ++n) every.insert(n);
      EXPECT_EQ(terminal.listed, every) << screen.name << entries;
      EXPECT_LE(terminal.needed.rows, kScreenRows) << screen.name << entries;
    }
  }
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
  GameHarness h;
  needed = widest(needed, wholeGames(seeded, h.save, false));
  needed = widest(needed, wholeGames(seeded, h.save, true));
  needed = widest(needed, victoriesWithDrops(h.save));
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
      FightLog log;
      Arena arena{console, seeded, player, boss, hero, log};
      needed = widest(needed, screenExtent(fightPanels(arena) + battleMenu(player)));
    }
  }
  EXPECT_EQ(needed.columns, kScreenColumns);
  EXPECT_EQ(needed.rows, kScreenRows);
}

}  // namespace
