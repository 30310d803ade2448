#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "command_line.h"
#include "console/console.h"
#include "console/screen_size.h"
#include "game/dice.h"
#include "game/game.h"
#include "platform/file_identity.h"
#include "platform/instance_lock.h"
#include "platform/log_file.h"
#include "platform/platform.h"
#include "platform/recording.h"
#include "platform/save_location.h"

namespace {

// `notice`: what the title screen says stands in the way of saving;
// `events`: where the fight log's lines go as well (--log).
Outcome play(Platform& platform, Terminal& terminal, std::string notice, EventSink* events) {
  Console console(terminal);
  console.setColours(std::getenv("NO_COLOR") == nullptr || *std::getenv("NO_COLOR") == '\0');
  ClockDice dice;
  Game game(console, dice, platform.playedStore());
  game.startupNotice = std::move(notice);
  game.fightLog.setSink(events);
  platform.watchHero([&game] { return game.heroToKeep(); });
  Outcome outcome = game.run();
  platform.watchHero({});
  return outcome;
}

// A name from the command line as the player reads it, UTF-8.
std::string shownName(const std::string& name, const Platform& platform) {
  return shownPath(argumentPath(name), platform.codeset());
}

// Why the files that --log and --record name cannot be written, before any
// is opened: one of them is a file of the save's (writing it would cost the
// save), or both are one file. Empty when they can.
std::string refusedFiles(const Options& options, const std::filesystem::path& save,
                         const Platform& platform) {
  struct Named {
    const char* flag;
    const std::optional<std::string>& name;
  };
  const Named named[] = {{"--log", options.logFile}, {"--record", options.recordFile}};
  for (const Named& n : named) {
    if (!n.name) continue;
    const std::filesystem::path file = argumentPath(*n.name);
    std::optional<std::filesystem::path> own = saveFileReached(file, save);
    for (const std::filesystem::path& other : platform.otherSaves()) {
      if (!own && sameFile(file, other)) own = other;
    }
    if (own) {
      return std::string(n.flag) + " '" + shownName(*n.name, platform) +
             "' is the game's own file '" + shownPath(*own, platform.codeset()) +
             "': name another file";
    }
  }
  if (options.logFile && options.recordFile &&
      sameFile(argumentPath(*options.logFile), argumentPath(*options.recordFile))) {
    return "--log and --record name one file '" + shownName(*options.recordFile, platform) +
           "': give each a file of its own";
  }
  return {};
}

// The fight log's lines leave the game (--log) in the player's script, as its
// screens do.
class EventsInScript : public EventSink {
 public:
  EventsInScript(EventSink& to, Script script) : to_(to), script_(script) {}
  void event(std::string_view line) override { to_.event(inScript(line, script_)); }

 private:
  EventSink& to_;
  Script script_;
};

// A file the command line names (--log, --record), opened first of all: one
// that cannot be opened ends the run at once, status 2, as a wrong argument
// does. (A write that fails later is told at the end.)
template <typename File, typename... Arguments>
bool open(const std::optional<std::string>& name, std::optional<File>& file, Platform& platform,
          Arguments... arguments) {
  if (!name) return true;
  file.emplace(*name, arguments..., shownName(*name, platform));
  if (file->opened()) return true;
  platform.sayAboutFiles("duqitan: " + file->failure() + "\n");
  return false;
}

// A file the command line named that lost a line (a write refused, a reader
// that did not keep up) says so once the game has ended, and the run's exit
// status then says it too, the game itself having played on.
constexpr int kFileFailedStatus = 3;

template <typename File>
bool tellFailure(std::optional<File>& file, Platform& platform) {
  if (!file) return false;
  file->finish();
  std::string failure = file->failure();
  if (failure.empty()) return false;
  platform.sayAboutFiles("duqitan: " + failure + "\n");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::unique_ptr<Platform> platform = openPlatform();
  Options options;
  const std::vector<std::string> arguments = platform->arguments(argc, argv);
  std::vector<const char*> words;
  for (const std::string& argument : arguments) words.push_back(argument.c_str());
  if (std::optional<int> status = answerCommandLine(words, stdout, stderr, options)) return *status;
  // Where the save is, found before anything is opened: a --record FILE that
  // is the save must not empty it.
  std::filesystem::path save = saveLocation();
  if (std::string refusal = refusedFiles(options, save, *platform); !refusal.empty()) {
    platform->sayAboutFiles("duqitan: " + refusal + "\n");
    return 2;
  }
  Script system = platform->systemScript();
  platform->useScript(!options.traditional   ? system
                      : *options.traditional ? traditionalFor(system)
                                             : Script::kSimplified);
  std::optional<LogFile> log;
  std::optional<Recording> recording;
  if (!open(options.logFile, log, *platform) ||
      !open(options.recordFile, recording, *platform, kScreenColumns, kScreenRows)) {
    return 2;
  }
  if (std::string refusal = platform->cannotPlay(); !refusal.empty()) {
    platform->sayError(refusal);
    return 1;
  }

  ByteSaveStore& store = platform->openStore(save);
  std::string notice = store.prepareFolder().value_or("");
  std::optional<InstanceLock> lock;
  if (!save.empty()) lock.emplace(lockLocation(save), platform->codeset());
  if (lock && lock->state() == InstanceLock::State::kHeldElsewhere) {
    platform->say("游戏已在另一个窗口中运行，请先退出该游戏\n");
    return 1;
  }
  if (lock && lock->state() == InstanceLock::State::kHeld) store.recoverLeftovers();
  if (options.restoreBackup) {
    // Moving both files unguarded could meet a copy that came up unguarded too.
    if (lock && lock->state() == InstanceLock::State::kUnavailable) {
      platform->say("无法锁定存档，没有恢复备份存档：" + lock->reason() + "\n");
      return 1;
    }
    ByteSaveStore::Restored restored = store.restoreBackup();
    platform->say(restored.message);
    return restored.done ? 0 : 1;
  }
  // A folder that cannot be written cannot hold the lock either: one line says it.
  if (lock && lock->state() == InstanceLock::State::kUnavailable && notice.empty()) {
    notice = "无法锁定存档，同时运行的另一个游戏可能覆盖它：" + lock->reason();
  }

  std::unique_ptr<TerminalCore> terminal =
      platform->openTerminal(recording ? &*recording : nullptr);
  // The page shows its log region's lines in the script of the moment itself.
  std::optional<EventsInScript> logged;
  if (log) logged.emplace(*log, platform->script());
  Outcome outcome =
      play(*platform, *terminal, std::move(notice), logged ? &*logged : platform->events());

  // The player's own screen first; what is left to say goes after it.
  terminal->restore();
  terminal->write(outcome.farewell);
  // Where the hero is kept, the save's path as it is in either script.
  const bool namesSave = outcome.saved && platform->namesSaveFile();
  const std::string path = namesSave ? shownPath(save, platform->codeset()) + "\n" : "";
  if (outcome.crash.empty() && terminal->onScreen() && namesSave) {
    terminal->write("游戏已存档：");
    terminal->writeName(path);
  }
  terminal->flush();
  // A crash is told wherever the output goes, with where the hero is kept.
  if (!outcome.crash.empty()) {
    std::string told = "游戏出错，已中止：" + outcome.crash + "\n";
    terminal->writeError(told + (namesSave ? "游戏已存档：" : ""));
    if (namesSave) platform->sayAboutFiles(path);
    platform->crashed(told);
  }
  if (!outcome.error.empty()) terminal->writeError(outcome.error);
  const bool logFailed = tellFailure(log, *platform);
  const bool recordingFailed = tellFailure(recording, *platform);
  // A run ended from outside says so, as long as the hero was kept; a save
  // on the way out that failed says 1, whatever ended the run.
  if (std::optional<int> quit = terminal->quitCame(); quit && outcome.status == 0) {
    return platform->quitStatus(*quit);
  }
  if ((logFailed || recordingFailed) && outcome.status == 0) return kFileFailedStatus;
  return outcome.status;
}
