// Random key streams and typed lines played through the whole game, in-process.
// The first byte says how many of the following bytes are dice draws; the rest
// is what the player types. Whatever comes, the game must end when the input
// does, without a crash and without reading on after the end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>

#include "console/console.h"
#include "game/game.h"
#include "support/memory_save_store.h"
#include "support/scripted_dice.h"
#include "support/scripted_terminal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  size_t draws = std::min<size_t>(data[0] % 32, size - 1);
  std::deque<int> values(data + 1, data + 1 + draws);
  std::string keys(reinterpret_cast<const char*>(data) + 1 + draws, size - 1 - draws);

  ScriptedTerminal terminal(keys);
  ScriptedDice dice(values, 1);
  MemorySaveStore save;
  Console console(terminal);
  Game game(console, dice, save);
  game.run();
  if (terminal.readsPastEnd() > 1) std::abort();
  if (game.heroInPlay && save.read().status != LoadResult::kOk) std::abort();
  return 0;
}
