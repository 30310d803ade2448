// Games continued from saves made up from the input: any value a valid save
// may hold (the ends of the range most often), then dice draws and random
// keys. Whatever the save holds, playing on it must stay defined (the
// sanitizers watch every overflow) and end when the input does, and a save
// written on the way must read back.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "console/console.h"
#include "content/bosses.h"
#include "content/heroes.h"
#include "content/shop_goods.h"
#include "content/world.h"
#include "game/game.h"
#include "support/memory_save_store.h"
#include "support/scripted_dice.h"
#include "support/scripted_terminal.h"

namespace {

template <typename Int>
Int anyNumber(FuzzedDataProvider& in) {
  constexpr Int kMin = std::numeric_limits<Int>::min();
  constexpr Int kMax = std::numeric_limits<Int>::max();
  // The ends of the range, and the numbers the rules compare with.
  const Int edges[] = {kMin, kMin + 1, -1, 0, 1, 24, 25, 26, 100, kMax - 25, kMax - 1, kMax};
  if (in.ConsumeBool()) return edges[in.ConsumeIntegralInRange<size_t>(0, std::size(edges) - 1)];
  return in.ConsumeIntegral<Int>();
}

void fillSkill(FuzzedDataProvider& in, Skill& skill) {
  for (int32_t* field : {&skill.hp, &skill.defence, &skill.attack, &skill.mp}) {
    *field = anyNumber<int32_t>(in);
  }
}

// Goods of the shop with made-up bonuses: their names and kinds decide what
// they do, so they are the shop's own.
std::vector<Item> anyItems(FuzzedDataProvider& in, const std::vector<Item>& goods, size_t most) {
  std::vector<Item> items(in.ConsumeIntegralInRange<size_t>(0, most));
  for (Item& item : items) {
    item = goods[in.ConsumeIntegralInRange<size_t>(0, goods.size() - 1)];
    for (int16_t* field : {&item.addAttack, &item.addDefence, &item.addHP, &item.addMP}) {
      if (in.ConsumeBool()) *field = anyNumber<int16_t>(in);
    }
  }
  return items;
}

SaveData anySave(FuzzedDataProvider& in) {
  auto heroKey = static_cast<char>('1' + in.ConsumeIntegralInRange<int>(0, 3));
  SaveData save{.player = createHero(heroKey), .visitedPlaces = {}, .heroCursor = heroKey};
  Person& hero = save.player;
  for (int32_t* field : {&hero.money, &hero.lv, &hero.experience, &hero.mhp, &hero.hp, &hero.mmp,
                         &hero.mp, &hero.attack, &hero.defence}) {
    if (in.ConsumeBool()) *field = anyNumber<int32_t>(in);
  }
  for (Skill& skill : hero.skills) {
    if (in.ConsumeBool()) fillSkill(in, skill);
  }
  std::vector<Item> goods;
  fillShop(goods);
  hero.itemBag = anyItems(in, goods, 6);
  hero.gearBag = anyItems(in, goods, 6);
  hero.worn = anyItems(in, goods, 3);
  WorldMap world = buildWorld(buildBosses());
  for (size_t n = in.ConsumeIntegralInRange<size_t>(0, 4); n > 0; --n) {
    const Place& place =
        world.places[in.ConsumeIntegralInRange<size_t>(0, world.places.size() - 1)];
    save.visitedPlaces.push_back(place.name);
  }
  return save;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  MemorySaveStore save;
  save.file = formatSave(anySave(in));
  if (save.read().status != LoadResult::kOk) return 0;  // only valid saves are played
  std::deque<int> draws;
  for (size_t n = in.ConsumeIntegralInRange<size_t>(0, 16); n > 0; --n) {
    draws.push_back(in.ConsumeIntegral<uint8_t>());
  }
  ScriptedTerminal terminal("2" + in.ConsumeRemainingBytesAsString());
  ScriptedDice dice(draws, 1);
  Console console(terminal);
  Game game(console, dice, save);
  game.run();
  if (terminal.readsPastEnd() > 1) std::abort();
  if (save.read().status != LoadResult::kOk) std::abort();
  return 0;
}
