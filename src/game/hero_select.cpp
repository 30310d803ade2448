#include "game/hero_select.h"

#include "console/portraits.h"
#include "content/heroes.h"

namespace {

constexpr char previousHero(char key) { return key == '1' ? '4' : static_cast<char>(key - 1); }
constexpr char nextHero(char key) { return key == '4' ? '1' : static_cast<char>(key + 1); }

void showIntro(Console& console) {
  console.clearScreen();
  console.colour(Colour::kBrightYellow, "《苍岚问渡奇谭》\n");
  console.print(
      "注意看，这个人叫小呆呆，他重生了，穿越到渡奇谭的世界，请帮帮他，\n"
      "集齐师徒四人，打怪升级，历经九九八十一难，取得真经，走向人生巅峰……\n\n");
  console.continuePause();
}

void drawCarousel(Console& console, char heroKey) {
  constexpr std::string_view kRule = "-----------------------------------------------\n";
  console.clearScreen();
  std::string screen =
      "请选择你的角色：   【" + coloured(Colour::kBrightYellow, heroName(heroKey)) + "】\n";
  screen += kRule;
  screen += drawPortrait(heroKey, false);
  screen += kRule;
  screen += std::string(14, ' ') + coloured(Colour::kGreen, "A") + " <<     o     >> " +
            coloured(Colour::kGreen, "D") + std::string(14, ' ') + "\n";
  screen += "按下" + coloured(Colour::kBrightYellow, "A") + "或" +
            coloured(Colour::kBrightYellow, "D") + "以左右切换角色……\n";
  screen += "按下" + coloured(Colour::kBrightYellow, "空格") + "以确定选择（按" +
            coloured(Colour::kBrightYellow, "0") + "返回主菜单）\n";
  console.print(screen);
}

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
    drawCarousel(game.console, game.heroCursor);
    switch (game.console.readKey()) {
      case 'a':
      case 'A': game.heroCursor = previousHero(game.heroCursor); break;
      case 'd':
      case 'D': game.heroCursor = nextHero(game.heroCursor); break;
      case ' ': confirmHero(game); return true;
      case '0': return false;
      default: break;
    }
  }
}
