#include "game/game.h"

#include <exception>

#include "content/heroes.h"
#include "content/shop_goods.h"
#include "game/explore.h"
#include "game/hero_select.h"
#include "game/title.h"

namespace {

Outcome failure(std::string_view message, std::string_view error = {}) {
  Outcome outcome;
  outcome.status = 1;
  outcome.farewell = message;
  outcome.error = error;
  return outcome;
}

Outcome savedOutcome() {
  Outcome outcome;
  outcome.saved = true;
  return outcome;
}

}  // namespace

Game::Game(Console& console_, Dice& dice_, SaveStore& saveStore_)
    : console(console_), dice(dice_), saveStore(saveStore_), roster(buildBosses()) {
  // The places copy their guardians, so the roster comes first.
  fillShop(shop);
  map = buildWorld(roster);
}

SaveData Game::saved() const {
  return {.player = player, .visitedPlaces = visitedPlaces, .heroCursor = heroCursor};
}

std::optional<std::string> Game::saveGame() {
  // The store replaces the old save only once the new one is whole on disk,
  // so nothing is emptied first: a failed save keeps the last one.
  return saveStore.write(saved());
}

std::optional<SaveData> Game::heroToKeep() const {
  if (!heroInPlay) return std::nullopt;
  return saved();
}

std::optional<Outcome> Game::loadGame() {
  LoadResult loaded = saveStore.read();
  switch (loaded.status) {
    case LoadResult::kMissing: return failure(kNoSaveMessage, kOpenErrorMessage);
    case LoadResult::kEmpty:
      return failure(std::string(kEmptySaveMessage) + backupNotice(loaded.backup));
    case LoadResult::kDamaged:
      if (!loaded.reason.empty()) {
        return failure(std::string(kUnopenedSaveMessage) + loaded.reason + "\n", kOpenErrorMessage);
      }
      return failure(std::string(kDamagedSaveMessage) + backupNotice(loaded.backup));
    case LoadResult::kOk: break;
  }
  player = std::move(loaded.data.player);
  visitedPlaces.insert(visitedPlaces.end(), loaded.data.visitedPlaces.begin(),
                       loaded.data.visitedPlaces.end());
  heroCursor = loaded.data.heroCursor;
  heroInPlay = true;
  return std::nullopt;
}

Outcome Game::run() {
  std::string crash;
  try {
    for (;;) {
      TitleChoice choice = titleMenu(*this);
      if (choice == TitleChoice::kQuit) return quitFromTitle();
      if (choice == TitleChoice::kContinue) {
        if (std::optional<Outcome> failed = loadGame()) return *failed;
        break;
      }
      if (selectHero(*this)) break;
      console.clearScreen();
    }
    // A continued game starts at its hero's home, wherever it was saved.
    if (std::optional<std::string_view> home = homePlace(player.name)) name = *home;
    explore(*this);  // it returns once '0' has saved the game
    return savedOutcome();
  } catch (const InputClosed&) {
    // The input has gone (or a quit signal came): keep the hero as '0' would.
    // Nobody is left to read the screen, so a failure is told on leaving.
    if (!heroInPlay) return Outcome{};
    if (std::optional<std::string> failed = saveGame()) {
      return failure("", std::string(kOpenErrorMessage) + *failed + "\n");
    }
    return savedOutcome();
  } catch (const std::exception& e) {
    crash = e.what();
  } catch (...) {
    crash = "unknown exception";
  }
  // A fault of the game itself: the hero is kept as a hangup keeps it, the
  // last line of defence. The save is tried in this one function, since the
  // page's build catches nowhere else; one that faults too is told as failed.
  Outcome outcome;
  outcome.status = kCrashStatus;
  outcome.crash = crash;
  if (!heroInPlay) return outcome;
  try {
    if (std::optional<std::string> failed = saveGame()) {
      outcome.error = std::string(kOpenErrorMessage) + *failed + "\n";
    } else {
      outcome.saved = true;
    }
  } catch (const std::exception& e) {
    outcome.error = std::string(kOpenErrorMessage) + e.what() + "\n";
  } catch (...) {
    outcome.error = std::string(kOpenErrorMessage);
  }
  return outcome;
}
