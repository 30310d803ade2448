#pragma once

#include "game/game.h"

// The intro, then the hero carousel. True when a hero was confirmed (it is
// then the player, at its home place); false when the player went back to
// the title menu.
bool selectHero(Game& game);
