#pragma once

#include "game/game.h"

// The main loop: map, place, boss and command line, one command per key,
// until the player saves and quits with '0'.
void explore(Game& game);

// The character menu with the status panel, and its skill and equipment menus.
void characterMenu(Game& game);
