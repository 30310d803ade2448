#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "content/bosses.h"
#include "content/world.h"
#include "game/dice.h"
#include "game/fight_log.h"
#include "game/shop.h"
#include "model/item.h"
#include "model/person.h"
#include "save/save_store.h"

// The exit status of a run the game's own fault ended (an exception other
// than the end of the input), as sysexits.h names an internal error.
inline constexpr int kCrashStatus = 70;

// How a run ended: the exit status, and what is left to say once the game
// has given the terminal back (standard output, then standard error).
struct Outcome {
  int status = 0;
  std::string farewell;
  std::string error;
  bool saved = false;  // the game was saved on the way out
  std::string crash;   // what went wrong, when the game's own fault ended the run
};

// One run of the game and all of its state. The world, the roster and the
// shop are built once, here, and never change.
class Game {
 public:
  Game(Console& console, Dice& dice, SaveStore& saveStore);

  Outcome run();

  // Writes the hero, its visited places and its key to the save. Empty when
  // it was written; otherwise what failed and why (the last save is then
  // still there).
  std::optional<std::string> saveGame();
  // What saveGame() writes, as the game stands now, while a hero is in play.
  std::optional<SaveData> heroToKeep() const;
  SaveData saved() const;
  // Continues the saved game; empty when there is one, otherwise how the run ends.
  std::optional<Outcome> loadGame();

  Console& console;
  Dice& dice;
  SaveStore& saveStore;
  // Said on the title screen before a key is pressed: what stands in the way
  // of saving (a save folder that cannot be made or written, a lock that
  // cannot be taken). Empty when all is well; it may hold several lines.
  std::string startupNotice;

  BossRoster roster;
  std::vector<Item> shop;
  WorldMap map;

  Person player;
  std::vector<std::string> visitedPlaces;
  char heroCursor = '1';
  int mapStyle = 1;

  std::string name;  // the current place
  Place place;       // looked up again from `name` on every pass
  Person npc;        // a copy of that place's boss
  char lastSwapKey = ' ';
  // Set once a hero is chosen or continued: from then on the game is worth keeping.
  bool heroInPlay = false;
  // This session's fights and purchases (key 'L'); never saved.
  FightLog fightLog;
};
