#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "console/console.h"
#include "game/dice.h"
#include "game/game.h"
#include "platform/encoding.h"
#include "platform/instance_lock.h"
#include "platform/posix_terminal.h"
#include "save/save_store.h"

namespace {

// PLACEHOLDER until the save layer's file store is wired in here: it keeps
// nothing, so a new game empties no save.
class PlaceholderSaveStore : public SaveStore {
 public:
  void clear() override {}
};

}  // namespace

int main() {
  Codeset codeset = codesetNamed(localeCodesetName());

  std::string folder = gameFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  std::optional<InstanceLock> lock;
  if (!folder.empty()) lock.emplace(folder + "/vey.lock");
  if (lock && lock->state() == InstanceLock::State::kHeldElsewhere) {
    TerminalEncoding encoding(codeset);
    std::string message = encoding.encode("游戏已在另一个窗口中运行，请先退出该游戏\n");
    ssize_t written = write(STDOUT_FILENO, message.data(), message.size());
    (void)written;
    return 1;
  }

  PosixTerminal terminal(codeset);
  Console console(terminal);
  ClockDice dice;
  PlaceholderSaveStore store;
  Outcome outcome;
  {
    Game game(console, dice, store);
    outcome = game.run();
  }

  // The player's own screen first; what is left to say goes after it.
  terminal.restore();
  terminal.write(outcome.farewell);
  terminal.flush();
  if (!outcome.error.empty()) terminal.writeError(outcome.error);
  if (std::optional<int> signal = terminal.quitSignal()) return 128 + *signal;
  return outcome.status;
}
