#pragma once

#include "game/game.h"

enum class TitleChoice { kNewGame, kContinue, kQuit };

// The title screen and its menu, until a valid key is pressed. A new game
// leaves the save as it is until the game is saved.
TitleChoice titleMenu(Game& game);

// What the run leaves on the screen after "3.退出游戏".
Outcome quitFromTitle();
