#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "console/progress_screen.h"
#include "content/bosses.h"
#include "content/world.h"
#include "game/fight_log.h"

class Game;

// The screens a player opens from the exploring screen beside its commands,
// each left with '0'.

// 'L': the fight log, opened on its newest page; A/D page.
void fightLogCommand(Console& console, const FightLog& log);
// '?': the keys and the rules.
void helpCommand(Console& console);
// 'J': the guardians beaten, place by place.
void progressCommand(Game& game);

// What the save's list of places tells: its first entry is the hero's home,
// every later one a victory won there. Places no route reaches are left out;
// a guardian of two places counts once, beaten at either.
Progress progressOf(const WorldMap& map, const BossRoster& roster,
                    const std::vector<std::string>& visitedPlaces);
