// The game as the real binary runs it, through the real terminal layer on
// standard input and output, but with dice drawn from a fixed seed and the
// save kept in memory: the same keys then take exactly the same path every
// time, which is what an instruction count needs to repeat.
//   session_replay [CODESET [SCRIPT]] < keys > /dev/null
// CODESET (GBK, say) is the terminal's, the keys written in it; without it
// the codeset comes from the locale, as the game takes it. SCRIPT
// "traditional" shows the game in Taiwan's Traditional characters (the keys'
// typed names in them too: key_script ... traditional).

#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "console/console.h"
#include "game/game.h"
#include "key_script.h"
#include "platform/posix/locale_codeset.h"
#include "platform/posix/posix_terminal.h"
#include "platform/terminal_encoding.h"
#include "support/memory_save_store.h"
#include "support/scripted_dice.h"
#include "text/script.h"

int main(int argc, char** argv) {
  PosixTerminal terminal(
      argc > 1 ? codesetNamed(argv[1])
               : playerCodeset(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG")),
      STDIN_FILENO, STDOUT_FILENO,
      argc > 2 && std::string_view(argv[2]) == "traditional" ? Script::kTaiwan
                                                             : Script::kSimplified);
  Console console(terminal);
  SeededDice dice(2024);
  MemorySaveStore save;
  Outcome outcome;
  {
    Game game(console, dice, save);
    outcome = game.run();
  }
  terminal.restore();
  terminal.write(outcome.farewell);
  terminal.flush();
  return outcome.status;
}
