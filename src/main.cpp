#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "command_line.h"
#include "console/console.h"
#include "game/dice.h"
#include "game/game.h"
#include "platform/instance_lock.h"
#include "platform/log_file.h"
#include "platform/platform.h"
#include "platform/save_location.h"

namespace {

// `notice`: what the title screen says stands in the way of saving;
// `events`: where the fight log's lines go as well (--log).
Outcome play(Terminal& terminal, SaveStore& store, std::string notice, EventSink* events) {
  Console console(terminal);
  console.setColours(std::getenv("NO_COLOR") == nullptr || *std::getenv("NO_COLOR") == '\0');
  ClockDice dice;
  Game game(console, dice, store);
  game.startupNotice = std::move(notice);
  game.fightLog.setSink(events);
  return game.run();
}

// --log FILE, opened first of all: a file that cannot be opened ends the run
// at once, status 2, as a wrong argument does.
bool openLog(const Options& options, std::optional<LogFile>& log) {
  if (!options.logFile) return true;
  log.emplace(*options.logFile);
  if (log->failure().empty()) return true;
  std::fprintf(stderr, "duqitan: %s\n", log->failure().c_str());
  return false;
}

// A line the log could not take is told once the game has ended.
void tellLogFailure(const std::optional<LogFile>& log) {
  if (log && !log->failure().empty()) std::fprintf(stderr, "duqitan: %s\n", log->failure().c_str());
}

}  // namespace

int main(int argc, char** argv) {
  std::unique_ptr<Platform> platform = openPlatform();
  Options options;
  if (std::optional<int> status =
          answerCommandLine({argv + (argc > 0), argv + argc}, stdout, stderr, options))
    return *status;
  std::optional<LogFile> log;
  if (!openLog(options, log)) return 2;
  if (std::string refusal = platform->cannotPlay(); !refusal.empty()) {
    platform->sayError(refusal);
    return 1;
  }

  std::filesystem::path save = saveLocation();
  ByteSaveStore& store = platform->openStore(save);
  std::string notice = store.prepareFolder().value_or("");
  std::optional<InstanceLock> lock;
  if (!save.empty()) lock.emplace(lockLocation(save), platform->codeset());
  if (lock && lock->state() == InstanceLock::State::kHeldElsewhere) {
    platform->say("游戏已在另一个窗口中运行，请先退出该游戏\n");
    return 1;
  }
  if (lock && lock->state() == InstanceLock::State::kHeld) store.removeLeftovers();
  if (options.restoreBackup) {
    ByteSaveStore::Restored restored = store.restoreBackup();
    platform->say(restored.message);
    return restored.done ? 0 : 1;
  }
  // A folder that cannot be written cannot hold the lock either: one line says it.
  if (lock && lock->state() == InstanceLock::State::kUnavailable && notice.empty()) {
    notice = "无法锁定存档，同时运行的另一个游戏可能覆盖它：" + lock->reason();
  }

  std::unique_ptr<TerminalCore> terminal = platform->openTerminal();
  Outcome outcome =
      play(*terminal, platform->playedStore(), std::move(notice), log ? &*log : platform->events());

  // The player's own screen first; what is left to say goes after it.
  terminal->restore();
  terminal->write(outcome.farewell);
  if (outcome.saved && terminal->onScreen() && platform->namesSaveFile()) {
    terminal->write("游戏已存档：" + shownPath(save, platform->codeset()) + "\n");
  }
  terminal->flush();
  if (!outcome.error.empty()) terminal->writeError(outcome.error);
  tellLogFailure(log);
  // A run ended from outside says so, as long as the hero was kept; a save
  // on the way out that failed says 1, whatever ended the run.
  if (std::optional<int> quit = terminal->quitCame(); quit && outcome.status == 0) {
    return platform->quitStatus(*quit);
  }
  return outcome.status;
}
