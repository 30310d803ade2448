#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "game/game.h"
#include "support/memory_save_store.h"
#include "support/scripted_dice.h"
#include "support/scripted_terminal.h"

// A whole game in-process: scripted keys and lines in, the bytes out.
struct GameHarness {
  explicit GameHarness(std::string input = {}) : terminal(std::move(input)) {}

  Outcome run() { return game.run(); }

  ScriptedTerminal terminal;
  ScriptedDice dice;
  MemorySaveStore save;
  Console console{terminal};
  Game game{console, dice, save};
};
