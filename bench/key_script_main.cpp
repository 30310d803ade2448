// Writes the benchmark's key script to standard output:
//   key_script INPUTS [CHECKS [traditional]]
// With CHECKS, the script is first played in-process that many times with
// random dice; it must end by its own last key, '0', every time.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "console/console.h"
#include "game/game.h"
#include "key_script.h"
#include "support/memory_save_store.h"
#include "support/scripted_dice.h"
#include "support/scripted_terminal.h"
#include "text/script.h"

namespace {

bool endsByItsLastKey(const KeyScript& script, unsigned seed) {
  ScriptedTerminal terminal(script.bytes);
  SeededDice dice(seed);
  MemorySaveStore save;
  Console console(terminal);
  Game game(console, dice, save);
  Outcome outcome = game.run();
  return outcome.status == 0 && terminal.exhausted() && terminal.readsPastEnd() == 0 && save.file &&
         !save.file->empty();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: key_script INPUTS [CHECKS [traditional]] > keys\n";
    return 2;
  }
  KeyScript script = buildKeyScript(std::atol(argv[1]));
  int checks = argc > 2 ? std::atoi(argv[2]) : 0;
  for (int seed = 1; seed <= checks; ++seed) {
    if (!endsByItsLastKey(script, static_cast<unsigned>(seed))) {
      std::cerr << "key_script: the script lost its way with dice seed " << seed << "\n";
      return 1;
    }
  }
  // As a player of the Traditional game types its names.
  if (argc > 3 && std::string_view(argv[3]) == "traditional") {
    script.bytes = inScript(script.bytes, Script::kTaiwan);
  }
  std::fwrite(script.bytes.data(), 1, script.bytes.size(), stdout);
  std::cerr << script.inputs << " inputs (" << script.lines << " typed lines), "
            << script.bytes.size() << " bytes\n";
  return 0;
}
