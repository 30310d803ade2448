/*
 * Runs the game's outer loop: it draws the map and the current place, reads one key, gives the
 * matching command the parts of Game it works on, and draws again. The one Game object is the
 * shared state, so what a command changes shows at the next redraw. Keys are turned into actions
 * by actionOf, and a key with no action just repeats the screen. The character menu nests a loop
 * of the same shape, and a save that succeeds is what ends explore.
 */
#include "game/explore.h"

#include "console/explore_screen.h"
#include "console/screen_keys.h"
#include "console/status_panel.h"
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
  game.console.show(drawWorldMap(game.mapStyle, game.name) +
                    placeLines(game.name, game.place.description, game.npc.name));
}

void drawStatus(Game& game) {
  game.console.clearScreen();
  game.console.show(showStatus(game.player, game.heroCursor));
}

// True when the player left the character menu altogether.
bool equipmentMenu(Game& game) {
  Console& console = game.console;
  drawStatus(game);
  console.show(kEquipmentMenu);
  std::optional<EquipmentAction> action = actionOf(kEquipmentKeys, console.readKey());
  if (!action) return false;
  switch (*action) {
    case EquipmentAction::kWear:
      drawStatus(game);
      wearPrompt(console, game.player);
      console.returnPause();
      return false;
    case EquipmentAction::kChange:
      drawStatus(game);
      changePrompt(console, game.player, game.heroCursor);
      console.returnPause();
      return false;
    case EquipmentAction::kView:
      drawStatus(game);
      viewGearBag(console, game.player);
      return false;
    // True makes characterMenu return too, so this one key leaves both menus at once. The other
    // paths return false and land back in the character menu.
    case EquipmentAction::kBack: return true;
  }
  return false;
}

// Saves at '0'. When the save cannot be written the player is told what
// failed and why and plays on, free to mend it and press '0' again.
bool saveFailed(Game& game) {
  std::optional<std::string> failed = game.saveGame();
  if (!failed) return false;
  game.console.show(saveFailedMessage(kOpenErrorMessage, *failed));
  // Holds the message on screen, since explore clears it at the start of its next pass.
  game.console.returnPause();
  return true;
}

}  // namespace

void characterMenu(Game& game) {
  Console& console = game.console;
  for (;;) {
    drawStatus(game);
    console.show(kCharacterMenu);
    std::optional<CharacterAction> action = actionOf(kCharacterKeys, console.readKey());
    if (!action) continue;
    switch (*action) {
      case CharacterAction::kSkills:
        skillMenu(console, game.player, game.npc, game.lastSwapKey);
        break;
      case CharacterAction::kEquipment:
        if (equipmentMenu(game)) return;
        break;
      case CharacterAction::kBack: return;
    }
  }
}

void explore(Game& game) {
  Console& console = game.console;
  for (;;) {
    console.clearScreen();
    showPlace(game);
    console.show(exploreCommands());
    std::optional<ExploreAction> action = actionOf(kExploreKeys, console.readKey());
    // Cleared before the key is acted on, so a command's output starts on an empty screen.
    console.clearScreen();
    if (!action) continue;
    switch (*action) {
      case ExploreAction::kCharacter: characterMenu(game); break;
      case ExploreAction::kItemBag: viewItemBag(console, game.player); break;
      case ExploreAction::kTalk:
        talk(console, game.place.boss);
        console.returnPause();
        break;
      case ExploreAction::kFight: battle(game, game.name, game.heroCursor); break;
      case ExploreAction::kTravel: travelCommand(game); break;
      case ExploreAction::kShop: openShop(console, game.shop, game.player, game.fightLog); break;
      // Flips between 1 and 2; a value other than 1 becomes 1.
      case ExploreAction::kMapStyle: game.mapStyle = game.mapStyle == 1 ? 2 : 1; break;
      // Beside the commands the screen lists: the log, the progress, the help.
      case ExploreAction::kFightLog: fightLogCommand(console, game.fightLog); break;
      case ExploreAction::kProgress: progressCommand(game); break;
      case ExploreAction::kHelp: helpCommand(console); break;
      case ExploreAction::kSaveAndQuit:
        // False means the save was written, and only then does the loop end.
        if (!saveFailed(game)) return;
        break;
    }
  }
}
