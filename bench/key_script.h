#pragma once

#include <string>

// A long scripted game for the benchmarks: a new game with 孙悟空, then walks
// on both maps, fights (with flights, retries, skills and items), shop
// visits, the character, skill and equipment menus, the bag and talks, and
// at last '0' to save and quit.
//
// The real game's dice are the clock, so a fight may end after any blow. The
// script never depends on how a fight goes: only a fight's first key acts
// for sure, and every key after it does the same harmless thing wherever the
// fight may have left the player (a blow or a flight in the fight, "leave" at
// the retry question, any key at the victory pause, a redraw when exploring).
struct KeyScript {
  std::string bytes;  // what is piped into the game
  long inputs = 0;    // single keys plus typed lines: what the game answers one by one
  long lines = 0;     // typed lines among them
};

// At least `inputs` inputs; the same script for the same numbers.
KeyScript buildKeyScript(long inputs, unsigned seed = 2024);
