#include "game/explore.h"

#include "console/status_panel.h"
#include "console/tables.h"
#include "console/world_map.h"
#include "game/battle.h"
#include "game/equipment.h"
#include "game/records.h"
#include "game/shop.h"
#include "game/skills.h"
#include "game/talk.h"
#include "game/travel.h"

namespace {

void showPlace(Game& game) {
  game.place = findPlace(game.name, game.map);
  game.npc = game.place.boss;
  std::string out = drawWorldMap(game.mapStyle, game.name);
  out += "你现在所处在：";
  appendColoured(out, Colour::kBrightYellow, game.name);
  out += "（";
  out += game.place.description;
  out += "）\n遇见了：";
  appendColoured(out, Colour::kGreen, game.npc.name);
  out += "（按‘3’交谈）\n";
  game.console.print(out);
}

void showCommands(Console& console) {
  console.colour(Colour::kBrightYellow,
                 "1.角色  2.背包  3.交谈  4.战斗  5.移动  6.商店  0.存档并退出游戏    ");
  console.colour(Colour::kBlue, "M.切换地图样式\n");
}

void drawStatus(Game& game) {
  game.console.clearScreen();
  game.console.print(showStatus(game.player, game.heroCursor));
}

// True when the player left the character menu altogether.
bool equipmentMenu(Game& game) {
  Console& console = game.console;
  drawStatus(game);
  console.print("1.穿戴装备  2.调整装备  3.查看装备  0.返回");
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
      viewGearBag(console, game.player);
      return false;
    case '0': return true;
    default: return false;
  }
}

// Saves at '0'. When the save cannot be written the player is told what
// failed and why and plays on, free to mend it and press '0' again.
bool saveFailed(Game& game) {
  std::optional<std::string> failed = game.saveGame();
  if (!failed) return false;
  game.console.print(kOpenErrorMessage);
  game.console.colour(Colour::kRed, *failed + "\n");
  game.console.returnPause();
  return true;
}

}  // namespace

void characterMenu(Game& game) {
  Console& console = game.console;
  for (;;) {
    drawStatus(game);
    console.print("1.技能  2.装备  0.返回");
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
      case '2': viewItemBag(console, game.player); break;
      case '3':
        talk(console, game.place.boss);
        console.returnPause();
        break;
      case '4': battle(game, game.name, game.heroCursor); break;
      case '5': travelCommand(game); break;
      case '6': openShop(console, game.shop, game.player, game.fightLog); break;
      case 'M':
      case 'm': game.mapStyle = game.mapStyle == 1 ? 2 : 1; break;
      // Beside the commands the screen lists: the log, the progress, the help.
      case 'L':
      case 'l': fightLogCommand(console, game.fightLog); break;
      case 'J':
      case 'j': progressCommand(game); break;
      case '?': helpCommand(console); break;
      case '0':
        if (!saveFailed(game)) return;
        break;
      default: break;
    }
  }
}
