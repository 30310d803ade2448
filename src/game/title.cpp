#include "game/title.h"

#include "console/screen_keys.h"
#include "console/title_banner.h"

TitleChoice titleMenu(Game& game) {
  Console& console = game.console;
  bool wrongKey = false;
  for (;;) {
    console.print(showTitle());
    console.colour(Colour::kCyan, " 1.新的开始     2.再续前缘     3.退出游戏\n");
    if (!game.startupNotice.empty()) {
      std::string notice = game.startupNotice;
      if (!notice.ends_with('\n')) notice += '\n';
      console.colour(Colour::kRed, notice);
    }
    if (wrongKey) {
      console.colour(Colour::kRed, "输入错误！请重新输入：");
    } else {
      console.print("您的选择：");
    }
    if (std::optional<TitleAction> action = actionOf(kTitleKeys, console.readKey())) {
      switch (*action) {
        case TitleAction::kNewGame: return TitleChoice::kNewGame;
        case TitleAction::kContinue: return TitleChoice::kContinue;
        case TitleAction::kQuit: return TitleChoice::kQuit;
      }
    }
    wrongKey = true;
    console.clearScreen();
  }
}

Outcome quitFromTitle() {
  Outcome outcome;
  outcome.farewell = coloured(Colour::kRed, "您已成功退出游戏！\n");
  return outcome;
}
