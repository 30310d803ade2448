#include <gtest/gtest.h>

#include "support/game_harness.h"
#include "support/model_printers.h"
#include "text/width.h"

namespace {

std::vector<std::string> bareNames(const std::vector<Item>& bag) {
  std::vector<std::string> names;
  for (const Item& item : bag) names.emplace_back(trimTrailingBlanks(item.name));
  return names;
}

// A short game as a player would play it: 猪八戒 buys a staff at home, puts
// on staff and armour, walks to 大唐 and beats its guardian, learns a skill
// there, walks on to 花果山 and wins again with a skill, a peach and a blow,
// then takes the grid map to 龙宫 and ends the game with 0.
TEST(PlayThrough, ANewHeroShopsDressesTravelsWinsAndLearns) {
  const std::string script =
      "1 d "          // new game, past the intro, the second hero, confirmed
      "6d20"          // shop: page 2, key 2 buys 金箍棒 for 200, leave
      "121金箍棒\nk"  // character menu, equipment, wear the staff, pause
      "21烈焰铠\nk0"  // equipment again, wear the armour, pause, leave the menu
      "51"            // travel: 1 is 大唐
      "4ak"           // fight 白衣修士: one blow, then the pause after the victory
      "11110"         // skills: slot 1 takes the boss's first skill; back
      "0"             // and out of the character menu
      "51"            // travel: 1 is 花果山
      "41py4\nak"     // fight 六耳猕猴: the new skill, a peach, a blow; pause
      "m5w"           // the grid map, W to 龙宫
      "0";            // save and quit
  GameHarness h(script);
  // 大唐: no double blow, three times the coins, the drops fall.
  // 花果山: the boss answers with its second skill, no double blow, the coins
  // once, no drops.
  for (int draw : {1, 2, 0, 1, 1, 0, 1}) h.dice.push(draw);
  Outcome outcome = h.run();

  EXPECT_EQ(outcome.status, 0);
  EXPECT_TRUE(h.terminal.exhausted());
  EXPECT_EQ(h.terminal.readsPastEnd(), 0);
  EXPECT_NE(h.terminal.output().find("恭喜获得：蟠桃,还魂丹\n"), std::string::npos);

  const Game& game = h.game;
  EXPECT_EQ(game.name, "龙宫");
  EXPECT_EQ(game.mapStyle, 2);
  EXPECT_EQ(game.visitedPlaces, (std::vector<std::string>{"高老庄", "大唐", "花果山"}));

  const Person& hero = game.player;
  EXPECT_EQ(hero.name, "猪八戒");
  // Two levels: 35 experience at 大唐, then 10 + 20 at 花果山.
  EXPECT_EQ(hero.lv, 3);
  EXPECT_EQ(hero.experience, 5);
  // 10000 − 200 for the staff + 3 × 70 + 1 × 20.
  EXPECT_EQ(hero.money, 10030);
  // 100 + 100 for the staff + 2 levels; 6 + 10 for the armour + 2 levels.
  EXPECT_EQ(hero.attack, 202);
  EXPECT_EQ(hero.defence, 18);
  EXPECT_EQ(hero.mhp, 100);
  EXPECT_EQ(hero.hp, 100);
  EXPECT_EQ(hero.mmp, 120);
  EXPECT_EQ(hero.mp, 120);
  EXPECT_EQ(hero.skills[0], game.roster.byName("白衣修士").skills[0]);
  EXPECT_EQ(hero.skills[1].name, "战意怒吼    ");
  EXPECT_EQ(hero.skills[2].name, "土魔刺      ");

  EXPECT_EQ(bareNames(hero.worn), (std::vector<std::string>{"金箍棒", "烈焰铠"}));
  EXPECT_EQ(hero.worn[0].name, "金箍棒        ");
  EXPECT_EQ(bareNames(hero.gearBag), (std::vector<std::string>{"马宫指环", "草木剑", "行者棍"}));
  // The peach of 大唐 was eaten at 花果山; its 还魂丹 stays.
  EXPECT_EQ(bareNames(hero.itemBag),
            (std::vector<std::string>{"妙药", "还魂丹", "法力药剂", "还魂丹"}));

  // The save keeps all of it, padded names included.
  LoadResult saved = h.save.read();
  ASSERT_EQ(saved.status, LoadResult::kOk);
  EXPECT_EQ(saved.data.player.worn, hero.worn);
  EXPECT_EQ(saved.data.player.gearBag, hero.gearBag);
  EXPECT_EQ(saved.data.player.skills, hero.skills);
  EXPECT_EQ(saved.data.visitedPlaces, game.visitedPlaces);
  EXPECT_EQ(saved.data.heroCursor, '2');
}

}  // namespace
