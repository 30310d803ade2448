#include "game/explore.h"

#include "console/status_panel.h"
#include "console/tables.h"
#include "console/world_map.h"
#include "game/battle.h"
#include "game/equipment.h"
#include "game/shop.h"
#include "game/skills.h"
#include "game/talk.h"
#include "game/travel.h"

namespace {

void showPlace(Game& game) {
  Console& console = game.console;
  console.printFixedPicture(worldMapPicture(game.mapStyle, game.name));
  // The world never changes, so on most passes both copies already hold what
  // the look-up finds: checking them is cheaper than copying them again.
  const Place& found = findPlace(game.name, game.map);
  if (game.place != found) game.place = found;
  if (game.npc != game.place.boss) game.npc = game.place.boss;
  console.printKept(KeptLine::kPlace, [&](std::string& out) {
    out += "你现在所处在：";
    appendColoured(out, Colour::kBrightYellow, game.name);
    out += "（";
    out += game.place.description;
    out += "）\n遇见了：";
    appendColoured(out, Colour::kGreen, game.npc.name);
    out += "（按‘3’交谈）\n";
  });
}

void showCommands(Console& console) {
  // The same two lines close every pass: put together once, shown as a picture.
  static const std::string kCommands =
      coloured(Colour::kBrightYellow,
               "1.角色  2.背包  3.交谈  4.战斗  5.移动  6.商店  0.存档并退出游戏    ") +
      coloured(Colour::kBlue, "M.切换地图样式\n");
  console.printFixedPicture(kCommands);
}

void drawStatus(Game& game) {
  game.console.clearScreen();
  printStatus(game.console, game.player, game.heroCursor);
}

// True when the player left the character menu altogether.
bool equipmentMenu(Game& game) {
  Console& console = game.console;
  drawStatus(game);
  console.printFixedPicture("1.穿戴装备  2.调整装备  3.查看装备  0.返回");
  switch (console.readKey()) {
    case '1':
      drawStatus(game);
      wearPrompt(console, game.player);
      console.returnPause();
      return false;
    case '2':
      drawStatus(game);
      changePrompt(console, game.player, game.heroCursor);
      console.returnPause();
      return false;
    case '3':
      drawStatus(game);
      printGearBag(console, game.player);
      console.returnPause();
      return false;
    case '0': return true;
    default: return false;
  }
}

}  // namespace

void characterMenu(Game& game) {
  Console& console = game.console;
  for (;;) {
    drawStatus(game);
    console.printFixedPicture("1.技能  2.装备  0.返回");
    switch (console.readKey()) {
      case '1': skillMenu(console, game.player, game.npc, game.lastSwapKey); break;
      case '2':
        if (equipmentMenu(game)) return;
        break;
      case '0': return;
      default: break;
    }
  }
}

void explore(Game& game) {
  Console& console = game.console;
  for (;;) {
    console.clearScreen();
    showPlace(game);
    showCommands(console);
    int key = console.readKey();
    console.clearScreen();
    switch (key) {
      case '1': characterMenu(game); break;
      case '2':
        printItemBag(console, game.player);
        console.returnPause();
        break;
      case '3':
        talk(console, game.place.boss);
        console.returnPause();
        break;
      case '4': battle(game, game.name, game.heroCursor); break;
      case '5': travelCommand(game); break;
      case '6': openShop(console, game.shop, game.player, game.shopPages); break;
      case 'M':
      case 'm': game.mapStyle = game.mapStyle == 1 ? 2 : 1; break;
      case '0': return;
      default: break;
    }
  }
}
