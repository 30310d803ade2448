#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/fight_panels.h"
#include "game/dice.h"
#include "game/fight_log.h"
#include "model/person.h"

class Game;

// What a fight draws and rolls with besides the fighter who acts. The panels
// always show the player on the left and the opponent on the right, whoever
// strikes.
struct Arena {
  Console& console;
  Dice& dice;
  Person& player;
  Person& opponent;
  char heroKey;
  FightLog& log;  // every blow, cast and item goes there
};

// The fight's panels and picture for this arena (console/fight_panels.h).
std::string fightPanels(const Arena& arena);

// "1", "2" and "3" give 1, 2 and 3.
int skillNumber(std::string_view choice);

// `self` strikes `target`. False when the target has fallen; the winner of a
// normal attack leaves the fight at full strength.
bool normalAttack(Person& self, Person& target, Arena& arena);
// `self` uses skills[index] on `target`. False when the target has fallen.
bool castSkill(Person& self, Person& target, int index, Arena& arena);
// The player's skill of the key, then the opponent's answer with a skill of
// its own. False when the fight is over.
bool skillTurn(Arena& arena, std::string_view choice);
// One turn: the screen, a key, the exchange. False when the fight is over:
// a side has fallen or the player fled.
bool battleTurn(Arena& arena);

// Coins, experience and perhaps the opponent's two drops.
void collectRewards(Person& self, const Person& opponent, Console& console, Dice& dice);
// A level for every 25 experience, or how much is still missing.
void gainExperience(Person& self, char heroKey, Console& console);

// Key '4': fights the guardian of the place `name` until it falls or the
// player gives up.
void battle(Game& game, std::string name, char heroKey);
