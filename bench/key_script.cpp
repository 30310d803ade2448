#include "key_script.h"

#include <random>
#include <string_view>
#include <vector>

#include "content/bosses.h"
#include "content/world.h"
#include "game/travel.h"

namespace {

class Writer {
 public:
  Writer(KeyScript& script, unsigned seed)
      : script_(script), world_(buildWorld(buildBosses())), random_(seed) {}

  void keys(std::string_view keys) {
    script_.bytes += keys;
    script_.inputs += static_cast<long>(keys.size());
  }
  void line(std::string_view text) {
    script_.bytes += text;
    script_.bytes += '\n';
    ++script_.inputs;
    ++script_.lines;
  }
  int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
  bool chance(int percent) { return pick(100) < percent; }

  void start() {
    keys("x1");   // a wrong key at the title first
    keys("x");    // the intro
    keys("da ");  // the carousel, back to 孙悟空
    // Wear one piece for good: three wearable pieces stay in the bag, so the
    // wear prompt below always asks again after a name it cannot find.
    keys("121");
    line("草木剑");
    keys("x0");
  }

  void walk() {
    keys("5");
    if (mapStyle_ == 1) {
      walkRoute();
    } else {
      walkGrid();
    }
  }

  void walkRoute() {
    const Place& here = findPlace(place_, world_);
    std::vector<const Place*> listed = listedNeighbours(here);
    if (chance(10) && listed.size() < 9) keys("9");  // no such destination: the list again
    if (chance(5)) return keys("0");
    int choice = pick(static_cast<int>(listed.size()));
    keys(std::string(1, static_cast<char>('1' + choice)));
    place_ = listed[static_cast<size_t>(choice)]->name;
  }

  void walkGrid() {
    const Directions& row = directionsFrom(place_);
    if (chance(10)) keys("q");  // ignored
    std::vector<std::pair<char, std::string_view>> roads;
    for (auto [key, to] : {std::pair{'w', row.w}, std::pair{'a', row.a}, std::pair{'s', row.s},
                           std::pair{'d', row.d}}) {
      if (!to.empty()) roads.emplace_back(key, to);
    }
    if (roads.empty() || chance(5)) return keys("0");
    auto [key, to] = roads[static_cast<size_t>(pick(static_cast<int>(roads.size())))];
    keys(std::string(1, chance(20) ? static_cast<char>(key - 'a' + 'A') : key));
    place_ = std::string(to);
  }

  void switchMap() {
    keys(chance(20) ? "M" : "m");
    mapStyle_ = mapStyle_ == 1 ? 2 : 1;
  }

  // Only the first key of a fight is sure to be read by the fight itself.
  void fight() {
    keys("4");
    switch (pick(6)) {
      case 0:  // flee, try again, flee, leave
        return keys("0n0x");
      case 1: keys(std::string(static_cast<size_t>(1 + pick(4)), 'a')); break;
      case 2:
        keys(std::string(1, static_cast<char>('1' + pick(3))));
        keys("a");
        break;
      case 3:  // look into the bag, keep it closed
        keys("pn");
        keys("a");
        break;
      case 4:  // number 0 names no item, so the bag is asked again
        keys("py");
        line("0");
        keys("n");
        break;
      default:
        // The hero sets out with three items and never loses one otherwise.
        if (itemsUsed_ < 2) {
          ++itemsUsed_;
          keys("py");
          line("1");
        } else {
          keys("a");
        }
        break;
    }
    keys("zz");  // flee and leave, or the pause and a redraw, or two redraws
  }

  void characterMenu() {
    keys("1");
    int steps = 1 + pick(3);
    for (int i = 0; i < steps; ++i) {
      switch (pick(4)) {
        case 0:
          keys("x");  // the panel again
          break;
        case 1: skillMenu(); break;
        default:
          if (equipmentMenu()) return;
          break;
      }
    }
    keys("0");
  }

  void skillMenu() {
    keys("1");
    int steps = pick(3);
    for (int i = 0; i < steps; ++i) {
      switch (pick(3)) {
        case 0:
          keys(" x");  // both tables, then the pause
          break;
        case 1:
          keys("xx");  // a pause for an unknown key
          break;
        default:
          keys("1");
          keys(std::string(1, static_cast<char>('1' + pick(3))));  // learn a boss's skill
          break;
      }
    }
    keys(chance(30) ? "10" : "0");  // leave from the swap prompt or from the table
  }

  // True when the player left the character menu altogether.
  bool equipmentMenu() {
    keys("2");
    switch (pick(5)) {
      case 0: keys("3x"); return false;
      // A gear bag grown past the window is paged before the name, and any
      // key goes on from it; an empty line does so, and a bag that fits
      // skips it as the blank before a name.
      case 1:
        keys("1");
        line("");
        line("0");  // no piece of that name
        line("0");  // and back
        keys("x");
        return false;
      case 2:
        keys("2");
        line("");
        line("x");  // nothing of that name is worn
        line("3");  // neither change again nor wear
        keys("x");
        return false;
      case 3: keys("x"); return false;
      default: keys("0"); return true;
    }
  }

  void shop() {
    keys("6");
    int steps = pick(6);
    for (int i = 0; i < steps; ++i) {
      constexpr std::string_view kShopKeys = "ddaa12345678xD";
      keys(kShopKeys.substr(static_cast<size_t>(pick(static_cast<int>(kShopKeys.size()))), 1));
    }
    keys("0");
  }

  void step() {
    int roll = pick(100);
    if (roll < 35) return walk();
    if (roll < 60) return fight();
    if (roll < 72) return characterMenu();
    if (roll < 80) return shop();
    if (roll < 85) return keys("2x");  // the item bag
    if (roll < 90) return keys("3x");  // talk
    if (roll < 95) return switchMap();
    keys("x");  // a key the loop does not know: the same screen again
  }

 private:
  KeyScript& script_;
  WorldMap world_;
  std::mt19937 random_;
  std::string place_ = "花果山";
  int mapStyle_ = 1;
  int itemsUsed_ = 0;
};

}  // namespace

KeyScript buildKeyScript(long inputs, unsigned seed) {
  KeyScript script;
  Writer writer(script, seed);
  writer.start();
  while (script.inputs < inputs - 1) writer.step();
  writer.keys("0");  // save and quit
  return script;
}
