#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "command_line.h"
#include "console/console.h"
#include "game/dice.h"
#include "game/game.h"
#ifndef __EMSCRIPTEN__
#include "platform/log_file.h"
#endif

namespace {

// `notice`: what the title screen says stands in the way of saving;
// `events`: where the fight log's lines go as well (--log).
Outcome play(Terminal& terminal, SaveStore& store, std::string notice = {},
             EventSink* events = nullptr) {
  Console console(terminal);
  console.setColours(std::getenv("NO_COLOR") == nullptr || *std::getenv("NO_COLOR") == '\0');
  ClockDice dice;
  Game game(console, dice, store);
  game.startupNotice = std::move(notice);
  game.fightLog.setSink(events);
  return game.run();
}

#ifndef __EMSCRIPTEN__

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

#endif

}  // namespace

#ifdef _WIN32

#include "platform/instance_lock.h"
#include "platform/save_location.h"
#include "platform/windows/windows_save_store.h"
#include "platform/windows/windows_terminal.h"

int main(int argc, char** argv) {
  Options options;
  if (std::optional<int> status =
          answerCommandLine({argv + (argc > 0), argv + argc}, stdout, stderr, options))
    return *status;
  std::optional<LogFile> log;
  if (!openLog(options, log)) return 2;

  std::filesystem::path save = saveLocation();
  WindowsSaveStore store(save);
  std::string notice = store.prepareFolder().value_or("");
  std::optional<InstanceLock> lock;
  if (!save.empty()) lock.emplace(lockLocation(save));
  if (lock && lock->state() == InstanceLock::State::kHeldElsewhere) {
    writeToStandardOutput("游戏已在另一个窗口中运行，请先退出该游戏\n");
    return 1;
  }
  if (lock && lock->state() == InstanceLock::State::kHeld) store.removeLeftovers();
  if (options.restoreBackup) {
    ByteSaveStore::Restored restored = store.restoreBackup();
    writeToStandardOutput(restored.message);
    return restored.done ? 0 : 1;
  }
  if (lock && lock->state() == InstanceLock::State::kUnavailable && notice.empty()) {
    notice = "无法锁定存档，同时运行的另一个游戏可能覆盖它：" + lock->reason();
  }
  WindowsSaveStore oldStore(kOldSaveLocation);
  FallbackSaveStore saves(store, oldStore);

  WindowsTerminal terminal;
  if (!terminal.understandsVt()) {
    writeToStandardOutput("duqitan 需要 Windows 10（1809）或更新版本的控制台\n");
    return 1;
  }
  Outcome outcome = play(terminal, saves, std::move(notice), log ? &*log : nullptr);

  // The player's own screen first; what is left to say goes after it.
  terminal.restore();
  terminal.write(outcome.farewell);
  if (outcome.saved && terminal.onConsole())
    terminal.write("游戏已存档：" + shownPath(save) + "\n");
  terminal.flush();
  if (!outcome.error.empty()) terminal.writeError(outcome.error);
  tellLogFailure(log);
  if (terminal.interrupted() && outcome.status == 0) return kControlExitStatus;
  return outcome.status;
}

#elif defined(__EMSCRIPTEN__)

#include "platform/instance_lock.h"
#include "platform/save_location.h"
#include "platform/web/page_events.h"
#include "platform/web/web_save_store.h"
#include "platform/web/web_terminal.h"

// One page is one run: its terminal is xterm.js, its save the browser's storage.
int main() {
  WebTerminal terminal;
  InstanceLock lock(lockLocation(saveLocation()));
  if (lock.state() == InstanceLock::State::kHeldElsewhere) {
    terminal.write("游戏已在另一个窗口中运行，请先退出该游戏\n");
    return 1;
  }
  WebSaveStore store;
  PageEvents events;
  Outcome outcome = play(terminal, store, {}, &events);
  terminal.write(outcome.farewell);
  terminal.write(outcome.error);
  return outcome.status;
}

#else

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/instance_lock.h"
#include "platform/posix/file_save_store.h"
#include "platform/posix/locale_codeset.h"
#include "platform/posix/posix_terminal.h"
#include "platform/posix/standard_streams.h"
#include "platform/save_location.h"
#include "platform/terminal_encoding.h"

int main(int argc, char** argv) {
  openClosedStandardStreams();
  Options options;
  if (std::optional<int> status =
          answerCommandLine({argv + (argc > 0), argv + argc}, stdout, stderr, options))
    return *status;
  std::optional<LogFile> log;
  if (!openLog(options, log)) return 2;

  Codeset codeset =
      playerCodeset(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
  // A GBK terminal cannot be shown anything without a GBK converter; said in
  // ASCII, which it shows all the same. (Elsewhere a missing converter is
  // only met when the save is written or read, and said then.)
  if (codeset != Codeset::kUtf8 && !openGbkCodec()) {
    std::fputs("duqitan: this system has no GBK converter (iconv) for the GBK terminal\n", stderr);
    return 1;
  }

  // Every screen is drawn with ANSI sequences, which a dumb terminal shows as they are.
  const char* term = std::getenv("TERM");
  if (isatty(STDOUT_FILENO) && term != nullptr && std::string_view(term) == "dumb") {
    std::string message = TerminalEncoding(codeset).encode(
        "duqitan 需要能识别 ANSI 转义序列的终端（TERM=dumb 的终端不行）\n");
    (void)!write(STDERR_FILENO, message.data(), message.size());
    return 1;
  }

  std::filesystem::path save = saveLocation();
  FileSaveStore store(save, codeset);
  std::string notice = store.prepareFolder().value_or("");
  std::optional<InstanceLock> lock;
  if (!save.empty()) lock.emplace(lockLocation(save), codeset);
  if (lock && lock->state() == InstanceLock::State::kHeldElsewhere) {
    TerminalEncoding encoding(codeset);
    std::string message = encoding.encode("游戏已在另一个窗口中运行，请先退出该游戏\n");
    ssize_t written = write(STDOUT_FILENO, message.data(), message.size());
    (void)written;
    return 1;
  }
  if (lock && lock->state() == InstanceLock::State::kHeld) store.removeLeftovers();
  if (options.restoreBackup) {
    ByteSaveStore::Restored restored = store.restoreBackup();
    std::string message = TerminalEncoding(codeset).encode(restored.message);
    (void)!write(STDOUT_FILENO, message.data(), message.size());
    return restored.done ? 0 : 1;
  }
  // A folder that cannot be written cannot hold the lock either: one line says it.
  if (lock && lock->state() == InstanceLock::State::kUnavailable && notice.empty()) {
    notice = "无法锁定存档，同时运行的另一个游戏可能覆盖它：" + lock->reason();
  }

  PosixTerminal terminal(codeset);
  Outcome outcome = play(terminal, store, std::move(notice), log ? &*log : nullptr);

  // The player's own screen first; what is left to say goes after it.
  terminal.restore();
  terminal.write(outcome.farewell);
  if (outcome.saved && terminal.onTerminal())
    terminal.write("游戏已存档：" + shownPath(save, codeset) + "\n");
  terminal.flush();
  if (!outcome.error.empty()) terminal.writeError(outcome.error);
  tellLogFailure(log);
  // 128 + the signal says the hero was kept; a save on the way out that
  // failed says 1, whatever ended the run.
  if (std::optional<int> signal = terminal.quitSignal(); signal && outcome.status == 0) {
    return 128 + *signal;
  }
  return outcome.status;
}

#endif
