/*
 * Repeats the title screen until a key names one of its choices, which the caller then carries
 * out, and builds the outcome of a run that quits there.
 */
#include "game/title.h"

#include "console/screen_keys.h"
#include "console/title_banner.h"

TitleChoice titleMenu(Game& game) {
  Console& console = game.console;
  bool wrongKey = false;
  for (;;) {
    console.show(titleScreen(game.startupNotice, wrongKey));
    if (std::optional<TitleAction> action = actionOf(kTitleKeys, console.readKey())) {
      switch (*action) {
        case TitleAction::kNewGame: return TitleChoice::kNewGame;
        case TitleAction::kContinue: return TitleChoice::kContinue;
        case TitleAction::kQuit: return TitleChoice::kQuit;
      }
    }
    // Reached only when no choice returned; the next drawing then tells of it.
    wrongKey = true;
    console.clearScreen();
  }
}

Outcome quitFromTitle() {
  Outcome outcome;
  outcome.farewell = quitFarewell();
  return outcome;
}
