/*
 * Runs the log, help and progress screens, each a loop that redraws after a key until '0' is read.
 * Help and progress pass one ready-made string to a shared loop, while the log keeps a page number
 * of its own. The progress figures are worked out afresh from the visited places each time the
 * screen is opened, so no separate tally has to be kept in step.
 */
#include "game/records.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "console/help_screen.h"
#include "console/log_pages.h"
#include "console/screen_keys.h"
#include "game/game.h"

namespace {

// Shows `screen` until '0' is pressed.
void showUntilZero(Console& console, const std::string& screen) {
  do {
    console.clearScreen();
    console.show(screen);
  } while (actionOf(kPageKeys, console.readKey()) != PageAction::kBack);
}

}  // namespace

void fightLogCommand(Console& console, const FightLog& log) {
  const std::vector<std::string> pages = fightLogPages(log.lines());
  const int count = static_cast<int>(pages.size());
  // Pages count from 1 and the vector from 0, so opening on the newest page needs at least one
  // page.
  int page = count;
  for (;;) {
    console.clearScreen();
    console.show(fightLogScreen(pages[static_cast<size_t>(page - 1)], page, count));
    std::optional<LogAction> action = actionOf(kFightLogKeys, console.readKey());
    if (!action) continue;
    switch (*action) {
      case LogAction::kOlder:
        if (page > 1) --page;
        break;
      case LogAction::kNewer:
        if (page < count) ++page;
        break;
      case LogAction::kBack: return;
    }
  }
}

void helpCommand(Console& console) { showUntilZero(console, helpScreen()); }

void progressCommand(Game& game) {
  showUntilZero(game.console,
                progressScreen(game.player, progressOf(game.map, game.roster, game.visitedPlaces)));
}

Progress progressOf(const WorldMap& map, const BossRoster& roster,
                    const std::vector<std::string>& visitedPlaces) {
  Progress progress;
  std::set<std::string_view> guardians;
  std::set<std::string_view> beaten;
  for (const Place& place : map.places) {
    if (place.neighbours.empty()) continue;
    // The count starts after the home entry; min() keeps the start at the end of an empty list.
    // With 高老庄, 高老庄, 宝象园 each place has one victory.
    const auto victories =
        std::count(visitedPlaces.begin() + std::min<size_t>(visitedPlaces.size(), 1),
                   visitedPlaces.end(), place.name);
    progress.places.push_back({.place = place.name,
                               .guardian = place.boss.name,
                               .victories = static_cast<int>(victories)});
    // Sets make a guardian of two places count once: in that example both wins are over 辟尘大王, so
    // one guardian is beaten.
    guardians.insert(place.boss.name);
    if (victories > 0) beaten.insert(place.boss.name);
  }
  progress.guardians = static_cast<int>(guardians.size());
  progress.guardiansBeaten = static_cast<int>(beaten.size());
  if (!roster.bosses.empty()) {
    progress.lastGuardian = roster.bosses.back().name;
    auto last =
        std::find_if(progress.places.begin(), progress.places.end(),
                     [&](const PlaceProgress& p) { return p.guardian == progress.lastGuardian; });
    // The last guardian is the roster's final boss, and its place is the first listed one it
    // guards; with none listed, lastPlace is left as it was.
    if (last != progress.places.end()) progress.lastPlace = last->place;
    progress.lastBeaten = beaten.contains(progress.lastGuardian);
  }
  return progress;
}
