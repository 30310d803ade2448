/*
 * Takes the player from the intro to a confirmed hero or back to the title. The carousel loop
 * moves only the game's heroCursor; the rest of the state changes on confirming.
 */
#include "game/hero_select.h"

#include "console/hero_carousel.h"
#include "console/screen_keys.h"
#include "content/heroes.h"

namespace {

constexpr char previousHero(char key) { return key == '1' ? '4' : static_cast<char>(key - 1); }
constexpr char nextHero(char key) { return key == '4' ? '1' : static_cast<char>(key + 1); }

void showIntro(Console& console) {
  console.clearScreen();
  console.show(heroIntro());
  console.continuePause();
}

// Order matters: the home is found by the new player's name, the place by that home, and the
// guardian is copied from the place. heroInPlay comes last, so a fault before it saves no
// half-made hero.
void confirmHero(Game& game) {
  game.player = createHero(game.heroCursor);
  game.name = std::string(homePlace(game.player.name).value_or(""));
  game.visitedPlaces.push_back(game.name);
  game.place = findPlace(game.name, game.map);
  game.npc = game.place.boss;
  game.heroInPlay = true;
}

}  // namespace

bool selectHero(Game& game) {
  showIntro(game.console);
  for (;;) {
    game.console.clearScreen();
    game.console.show(heroCarousel(game.heroCursor, heroName(game.heroCursor)));
    std::optional<HeroAction> action = actionOf(kHeroKeys, game.console.readKey());
    if (!action) continue;
    switch (*action) {
      case HeroAction::kPrevious: game.heroCursor = previousHero(game.heroCursor); break;
      case HeroAction::kNext: game.heroCursor = nextHero(game.heroCursor); break;
      case HeroAction::kChoose: confirmHero(game); return true;
      case HeroAction::kBack: return false;
    }
  }
}
