#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "console/colour.h"
#include "game/game.h"
#include "support/game_harness.h"
#include "support/model_printers.h"

namespace {

// What a save gives back: items of the item bag are kept without id and cost.
Person asSaved(Person person) {
  for (Item& item : person.itemBag) item.id = item.cost = 0;
  return person;
}

TEST(SaveAndQuit, ZeroWritesTheHeroAndEndsTheRun) {
  GameHarness h("1 d 0");
  Outcome outcome = h.run();
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.farewell, "");
  LoadResult saved = h.save.read();
  ASSERT_EQ(saved.status, LoadResult::kOk);
  EXPECT_EQ(saved.data.player, asSaved(h.game.player));
  EXPECT_EQ(saved.data.visitedPlaces, std::vector<std::string>{"高老庄"});
  EXPECT_EQ(saved.data.heroCursor, '2');
  // The length is in bytes, not characters. In UTF-8 the name's line takes 10, and the nine
  // numbers with their line breaks take 6, 2, 2, 3, 3, 4, 4, 2 and 4, which makes 40.
  EXPECT_EQ(h.save.text().substr(0, 40),
            std::string("猪八戒\n10000\n1\n0\n50\n50\n100\n100\n6\n100\n").substr(0, 40));
}

TEST(SaveAndQuit, AFailedSaveSaysWhatFailedAndPlaysOnUntilASaveIsWritten) {
  GameHarness first("1 d 0");
  first.run();
  GameHarness h(
      "2m0k"  // the grid map, a failed save
      "610"   // a purchase
      "0k"    // another failed save
      "0");   // saved
  h.save.file = first.save.file;
  // Two failures match the first two '0' keys meant for saving; the third gets through. The 0 in
  // 610 only leaves the shop.
  h.save.failWrites = 2;
  Outcome outcome = h.run();
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.error, "");
  auto screens = h.terminal.screens();
  const std::string told = "open error!\n" + coloured(Colour::kRed, "memory：the disk is full\n") +
                           "\n按下任意键返回…\n";
  int failures = 0;
  // A screen counts only when it equals the whole message, each match adding 1.
  for (const std::string& screen : screens) failures += screen == told;
  EXPECT_EQ(failures, 2);
  // The exploration went on after each, and the last save holds the purchase.
  ASSERT_GE(screens.size(), 2u);
  EXPECT_NE(screens[screens.size() - 2].find("你现在所处在："), std::string::npos);
  ASSERT_EQ(h.save.read().status, LoadResult::kOk);
  // The hero began with 10000, and the one purchase cost 100.
  EXPECT_EQ(h.save.read().data.player.money, 9900);
}

TEST(SaveAndQuit, AFailedSaveKeepsTheOldOneByteForByte) {
  GameHarness first("1 d 0");
  first.run();
  // This hero is not the one in the old save, so any overwriting would change the bytes.
  GameHarness h("1 dd 0k");
  h.save.file = first.save.file;
  h.save.failWrites = 2;  // at '0', then at the end of the input
  h.run();
  EXPECT_EQ(h.save.file, first.save.file);
}

TEST(EndOfInput, AFailedSaveIsToldOnLeavingAndTheRunFails) {
  GameHarness h("1 d ");
  // The script has no '0', so the only write is the one made when the input ends. With no screen
  // left to tell of the failure, it goes into outcome.error.
  h.save.failWrites = 1;
  Outcome outcome = h.run();
  EXPECT_NE(outcome.status, 0);
  EXPECT_EQ(outcome.farewell, "");
  EXPECT_EQ(outcome.error, "open error!\nmemory：the disk is full\n");
  EXPECT_EQ(h.save.file, std::nullopt);
}

TEST(Continue, ResumesTheSavedHeroAtItsHomeWithEverything) {
  GameHarness first("1 dd 0");
  first.run();
  first.game.player.money = 1234;
  // The added place comes last, while the hero must resume at the first entry, its home. Money is
  // changed as well, so a freshly made hero could not pass for the saved one.
  first.game.visitedPlaces.push_back("白虎岭");
  ASSERT_FALSE(first.save.write(SaveData{
      .player = first.game.player, .visitedPlaces = first.game.visitedPlaces, .heroCursor = '3'}));

  GameHarness second("2");
  second.save.file = first.save.file;
  second.run();
  EXPECT_EQ(second.game.player, asSaved(first.game.player));
  EXPECT_EQ(second.game.visitedPlaces, (std::vector<std::string>{"流沙河", "白虎岭"}));
  EXPECT_EQ(second.game.heroCursor, '3');
  EXPECT_EQ(second.game.name, "流沙河");
  EXPECT_NE(second.terminal.lastScreen().find("你现在所处在："), std::string::npos);
  EXPECT_EQ(second.terminal.output().find("注意看"), std::string::npos);
}

// The save's list of victories is never looked up as a place (the progress
// counts each place of the world in it), so a name no place has, written by
// hand or left by a place since renamed, is kept and counts nowhere: it cannot
// reach the lookup that stops the game.
TEST(Continue, ASavedVictoryAtAPlaceNoTableHasIsKeptAndPlaysOn) {
  GameHarness first("1 dd 0");
  first.run();
  first.game.visitedPlaces.push_back("五庄观");
  ASSERT_FALSE(first.save.write(SaveData{
      .player = first.game.player, .visitedPlaces = first.game.visitedPlaces, .heroCursor = '3'}));

  GameHarness second(
      "2j0"
      "51"
      "4a");
  second.save.file = first.save.file;
  Outcome outcome = second.run();
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(second.game.name, "白虎岭");
  ASSERT_EQ(second.save.read().status, LoadResult::kOk);
  EXPECT_EQ(second.save.read().data.visitedPlaces, (std::vector<std::string>{"流沙河", "五庄观"}));
}

TEST(Continue, EachUnusableSaveEndsTheRunWithItsMessage) {
  struct Case {
    const char* what;
    // nullopt means there is no file, while an empty string is a file with nothing in it; the two
    // get different messages.
    std::optional<std::string> file;
    std::string backup;  // where the store says a sound backup is
    std::string farewell;
    std::string error;
  };
  // The second line holds abc where a sound save has a number.
  const std::string damaged = "\xD6\xED\xB0\xCB\xBD\xE4\nabc\n";
  const std::string restore =
      "上一个存档完好地留在/d/vey.dat.bak，用 duqitan --restore-backup 恢复它\n";
  const Case cases[] = {
      {"no save", std::nullopt, "", "无存档，请重启游戏\n", "open error!\n"},
      {"empty save", std::string(), "", "文件为空，没有存档内容,请重启游戏\n", ""},
      {"damaged save", damaged, "", "存档已损坏，无法读取,请重启游戏\n", ""},
      {"empty save and a backup", std::string(), "/d/vey.dat.bak",
       "文件为空，没有存档内容,请重启游戏\n" + restore, ""},
      {"damaged save and a backup", damaged, "/d/vey.dat.bak",
       "存档已损坏，无法读取,请重启游戏\n" + restore, ""},
  };
  for (const auto& c : cases) {
    GameHarness h("2");
    h.save.file = c.file;
    h.save.backup = c.backup;
    Outcome outcome = h.run();
    EXPECT_NE(outcome.status, 0) << c.what;
    EXPECT_EQ(outcome.farewell, c.farewell) << c.what;
    EXPECT_EQ(outcome.error, c.error) << c.what;
    // Refusing a save must not write to it either, not even when a backup exists.
    EXPECT_EQ(h.save.file, c.file) << c.what;
  }
}

TEST(Continue, ASaveThatCannotBeOpenedIsRefusedWithTheReasonAndKept) {
  GameHarness h("2");
  h.save.file = "猪八戒\n";
  // The file exists but cannot be opened, so the farewell must give the reason and not claim that
  // there is no save.
  h.save.unopenable = "vey.dat：另一个程序正在使用此文件";
  Outcome outcome = h.run();
  EXPECT_NE(outcome.status, 0);
  EXPECT_EQ(outcome.farewell, "存档无法打开：vey.dat：另一个程序正在使用此文件\n");
  EXPECT_EQ(outcome.error, "open error!\n");
  EXPECT_FALSE(outcome.saved);
  EXPECT_EQ(h.save.file, "猪八戒\n");
}

TEST(Continue, ANewGameAbandonedInHeroSelectionKeepsTheOldSave) {
  GameHarness first("1 dd 0");
  first.run();
  // The 0 goes back to the title, 2 continues the old save and 3 opens a talk, where the input
  // ends. The hero is then in play, so whatever is written at the end must match the old file
  // exactly.
  GameHarness h("1 023");
  h.save.file = first.save.file;
  h.run();
  EXPECT_EQ(h.save.file, first.save.file);
  for (std::string keys : {"1 03", "1 d0 03"}) {  // back to the title, and quit
    GameHarness quit(keys);
    quit.save.file = first.save.file;
    quit.run();
    EXPECT_EQ(quit.save.file, first.save.file) << keys;
  }
  GameHarness again("1 02");
  again.save.file = first.save.file;
  again.run();
  EXPECT_EQ(again.game.player.name, "沙悟净");
}

TEST(EndOfInput, KeepsAHeroInPlayAndNothingBefore) {
  // The input ends inside the character menu, not on the exploring screen, and the hero must still
  // be saved.
  GameHarness playing("1 ddd 1");
  Outcome outcome = playing.run();
  EXPECT_EQ(outcome.status, 0);
  ASSERT_EQ(playing.save.read().status, LoadResult::kOk);
  EXPECT_EQ(playing.save.read().data.player.name, "唐三藏");

  // No space confirms the hero here, so there is nothing to save and no file may appear.
  GameHarness choosing("1 dd");
  choosing.run();
  EXPECT_EQ(choosing.save.file, std::nullopt);
}

// Keys from a script that faults, as a bug deep in the game would, where the
// script ends (instead of ending the input).
class FaultyTerminal : public ScriptedTerminal {
 public:
  using ScriptedTerminal::ScriptedTerminal;
  std::optional<int> readKey() override {
    if (exhausted()) throw std::out_of_range("vector::_M_range_check: __n (which is 7)");
    return ScriptedTerminal::readKey();
  }
  std::optional<std::string> readLine() override {
    if (exhausted()) throw std::out_of_range("vector::_M_range_check: __n (which is 7)");
    return ScriptedTerminal::readLine();
  }
};

// A store whose write itself faults.
class FaultySaveStore : public MemorySaveStore {
 public:
  std::optional<std::string> write(const SaveData&) override { throw std::bad_alloc(); }
};

TEST(Crash, AFaultKeepsTheHeroInPlayAsAHangupWouldAndEndsWithItsOwnStatus) {
  struct Case {
    const char* keys;
    const char* hero;  // the hero kept; null: none was in play, nothing is written
  };
  const Case cases[] = {
      {.keys = "", .hero = nullptr},          // at the title
      {.keys = "1 dd", .hero = nullptr},      // choosing a hero
      {.keys = "1 d ", .hero = "猪八戒"},     // exploring
      {.keys = "1 d 4a", .hero = "猪八戒"},   // in the middle of a fight
      {.keys = "1 ddd 2", .hero = "唐三藏"},  // in the item bag
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    FaultyTerminal terminal(c.keys);
    Console console(terminal);
    ScriptedDice dice;
    MemorySaveStore save;
    Game game(console, dice, save);
    Outcome outcome = game.run();
    EXPECT_EQ(outcome.status, kCrashStatus);
    EXPECT_EQ(outcome.crash, "vector::_M_range_check: __n (which is 7)");
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(outcome.saved, c.hero != nullptr);
    if (c.hero == nullptr) {
      EXPECT_EQ(save.file, std::nullopt);
      continue;
    }
    LoadResult saved = save.read();
    ASSERT_EQ(saved.status, LoadResult::kOk);
    EXPECT_EQ(saved.data.player.name, c.hero);
    EXPECT_EQ(saved.data.player, asSaved(game.player));
  }
}

TEST(Crash, ASaveThatFailsOrFaultsOnTheWayOutIsToldAndNotCountedAsKept) {
  FaultyTerminal full("1 d ");
  Console fullConsole(full);
  ScriptedDice dice;
  MemorySaveStore fullStore;
  fullStore.failWrites = 1;
  Outcome refused = Game(fullConsole, dice, fullStore).run();
  EXPECT_EQ(refused.status, kCrashStatus);
  EXPECT_FALSE(refused.saved);
  EXPECT_EQ(refused.error, "open error!\nmemory：the disk is full\n");

  FaultyTerminal faulty("1 d ");
  Console faultyConsole(faulty);
  FaultySaveStore faultyStore;
  Outcome faulted = Game(faultyConsole, dice, faultyStore).run();
  EXPECT_EQ(faulted.status, kCrashStatus);
  EXPECT_FALSE(faulted.saved);
  EXPECT_EQ(faulted.error, "open error!\nstd::bad_alloc\n");
  EXPECT_EQ(faultyStore.file, std::nullopt);
}

}  // namespace
