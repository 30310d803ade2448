#include "game/game.h"

#include "content/heroes.h"
#include "content/shop_goods.h"
#include "game/explore.h"
#include "game/hero_select.h"
#include "game/title.h"

Game::Game(Console& console_, Dice& dice_, SaveStore& saveStore_)
    : console(console_), dice(dice_), saveStore(saveStore_), roster(buildBosses()) {
  // The places copy their guardians, so the roster comes first.
  fillShop(shop);
  map = buildWorld(roster);
}

Outcome Game::run() {
  try {
    for (;;) {
      TitleChoice choice = titleMenu(*this);
      if (choice == TitleChoice::kQuit) return quitFromTitle();
      if (!selectHero(*this)) {
        console.clearScreen();
        continue;
      }
      break;
    }
    if (std::optional<std::string_view> home = homePlace(player.name)) name = *home;
    explore(*this);
    return Outcome{};
  } catch (const InputClosed&) {
    return Outcome{};
  }
}
