/*
 * Plays skillMenu from scripted keys and checks both the hero it leaves behind and the text of the
 * screens. Bench holds the keys, a hero, a boss and the swap key that the menu carries between
 * drawings; its script has to end with a key that leaves the menu, as the loop has no other end.
 * menu() builds the expected loadout text. The screen list begins with what stood before the first
 * clear, so the first drawing of the menu is at index 1.
 */
#include "game/skills.h"

#include <gtest/gtest.h>

#include "console/colour.h"
#include "console/status_panel.h"
#include "console/tables.h"
#include "content/heroes.h"
#include "support/game_harness.h"
#include "support/model_printers.h"
#include "support/scripted_terminal.h"

namespace {

// 猪八戒 before a boss whose three skills differ from his in every field.
struct Bench {
  explicit Bench(std::string keys) : terminal(std::move(keys)) {}

  void run() { skillMenu(console, hero, boss, lastSwapKey); }

  // Declared before the console, which is built from it: members are initialised in this order.
  ScriptedTerminal terminal;
  Console console{terminal};
  Person hero = createHero('2');
  Person boss{"妖王",
              80,
              80,
              5,
              50,
              60,
              60,
              3,
              10,
              100,
              Skill("妖风        ", 0, 2, 30, 15),
              Skill("吸魂        ", 20, 3, 0, 25),
              Skill("裂地        ", 0, 0, 120, 40)};
  // A blank is no slot key, so the first drawing carries no notice of an update.
  char lastSwapKey = ' ';
};

std::string menu(const Person& hero, bool notice) {
  return "你（" + coloured(Colour::kYellow, hero.name) + "）的技能：" +
         (notice ? coloured(Colour::kRed, "更新成功！") : "") + "\n" + showSkills(hero) +
         coloured(Colour::kBrightYellow, "1.更新一技能  2.更新二技能  3.更新三技能") + "\n" +
         coloured(Colour::kBrightYellow, "空格.查看所有可更换技能  0.返回上一级菜单") + "\n";
}

TEST(SkillMenu, ASwapCopiesTheWholeBossSkillAndTellsOfItOnce) {
  // '2' then '1' puts the boss's first skill in slot 2; the blank and 'k' open and close the
  // overview, which forces one more drawing of the menu, now without the notice.
  Bench b("21 k0");
  Person start = b.hero;
  b.run();
  EXPECT_EQ(b.hero.skills[0], start.skills[0]);
  EXPECT_EQ(b.hero.skills[1], b.boss.skills[0]);
  EXPECT_EQ(b.hero.skills[2], start.skills[2]);
  EXPECT_EQ(b.lastSwapKey, ' ');
  auto screens = b.terminal.screens();
  ASSERT_EQ(screens.size(), 6u);
  EXPECT_EQ(screens[1], menu(start, false));
  EXPECT_EQ(screens[2],
            showSkills(b.boss) + "（按“0”退出）\n你打算将2【战意怒吼    】技能更换成：");
  EXPECT_EQ(screens[3], menu(b.hero, true));
  EXPECT_EQ(screens[5], menu(b.hero, false));
}

TEST(SkillMenu, EveryBossSkillGoesIntoEverySlot) {
  for (char slot : {'1', '2', '3'}) {
    for (char pick : {'1', '2', '3'}) {
      Bench b(std::string{slot, pick, '0'});
      Person start = b.hero;
      b.run();
      for (int k = 0; k < 3; ++k) {
        // Keys count from 1 and skills from 0: slot '2' is index 1.
        const Skill& want = k == slot - '1' ? b.boss.skills[pick - '1'] : start.skills[k];
        EXPECT_EQ(b.hero.skills[k], want) << slot << pick << k;
      }
    }
  }
}

TEST(SkillMenu, TheSameBossSkillCanFillAllThreeSlots) {
  // Three pairs of slot and pick, 13, 23 and 33, then the 0 that leaves.
  Bench b("1323330");
  b.run();
  for (const Skill& skill : b.hero.skills) EXPECT_EQ(skill, b.boss.skills[2]);
}

TEST(SkillMenu, ZeroAtTheSwapPromptLeavesTheSkillMenu) {
  Bench b("30");
  Person start = b.hero;
  b.run();
  EXPECT_EQ(b.hero, start);
  // The third screen is the prompt: its '0' ends the menu without another drawing.
  EXPECT_EQ(b.terminal.screens().size(), 3u);
  EXPECT_TRUE(b.terminal.exhausted());
}

TEST(SkillMenu, ZeroAtTheSwapPromptComesBackToTheCharacterMenu) {
  GameHarness h("1 d 1130");
  h.run();
  EXPECT_EQ(h.terminal.lastScreen(), showStatus(h.game.player, '2') + "1.技能  2.装备  0.返回");
  EXPECT_EQ(h.game.player.skills, createHero('2').skills);
}

TEST(SkillMenu, AnyOtherKeyAtTheSwapPromptRedrawsWithoutAChange) {
  for (std::string key : {"x", " ", "4"}) {
    Bench b("2" + key + "0");
    Person start = b.hero;
    b.run();
    EXPECT_EQ(b.hero, start) << key;
    auto screens = b.terminal.screens();
    ASSERT_EQ(screens.size(), 4u) << key;
    // The key is stored as the last swap key all the same, but being no slot key it brings no
    // notice.
    EXPECT_EQ(screens[3], menu(start, false)) << key;
  }
}

TEST(SkillMenu, BlankShowsBothTablesUntilAKey) {
  Bench b(" k0");
  b.run();
  auto screens = b.terminal.screens();
  ASSERT_EQ(screens.size(), 4u);
  EXPECT_EQ(screens[2], "你（猪八戒）的技能：\n" + showSkills(b.hero) + "可更换的技能：\n" +
                            showSkills(b.boss) + "\n按下任意键返回…\n");
  EXPECT_EQ(screens[3], menu(b.hero, false));
}

TEST(SkillMenu, AnUnlistedKeyPausesThenRedraws) {
  Bench b("xk0");
  b.run();
  auto screens = b.terminal.screens();
  // The pause is written below the menu without a clear, so it adds no screen.
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_EQ(screens[1], menu(b.hero, false) + "\n按下任意键返回…\n");
  EXPECT_EQ(screens[2], menu(b.hero, false));
}

}  // namespace
