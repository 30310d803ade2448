/*
 * Checks the fight log by playing real fights and purchases from scripted keys and dice, then
 * comparing the sentences word for word. Encounter sets up a hero, a guardian and a sink with
 * known numbers, so each damage, coin and experience figure can be worked out by hand. The log's
 * own memory and the sink are compared separately, because only the log drops old lines. The last
 * tests cover armour that stops a doubled blow, the limit of 200 lines, and keys that flee.
 */
#include "game/fight_log.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "game/battle.h"
#include "game/shop.h"
#include "support/game_harness.h"

namespace {

using Lines = std::vector<std::string>;

// The names keep their trailing blanks on purpose: the expected lines have none, so the cases also
// prove the trimming.
const Skill kStrike("重击        ", 0, 1, 30, 10);
const Skill kMend("回春        ", 20, 1, 0, 10);
const Skill kSmash("碎石        ", 0, 1, 200, 150);  // more mana than either side has

// Lines a sink was handed.
struct CollectingSink : EventSink {
  // Copies the text, since the view is only good during the call: record moves the string it
  // points into right afterwards.
  void event(std::string_view line) override { lines.emplace_back(line); }
  Lines lines;
};

// 猪八戒 (100 health, armour 6, attack 100, 100 mana, 100 coins, a peach)
// before the guardian of 花果山, made a 石精 (armour 20, attack 30, 10 mana,
// 30 experience, 20 coins; drops 灵丹 and 金箍棒). Blows: the hero's 80, the
// guardian's 24; the hero's 重击 10.
struct Encounter {
  Encounter(std::string keys, std::deque<int> draws, int heroHp, int heroExperience, int guardianHp)
      : harness(std::move(keys)) {
    // The dice are handed out in the order pushed, so the order of `draws` must follow the order
    // in which the fight rolls.
    for (int draw : draws) harness.dice.push(draw);
    Person& hero = harness.game.player;
    hero = Person("猪八戒", heroHp, 100, 6, 100, 100, 100, 1, heroExperience, 100, kStrike, kMend,
                  kSmash);
    hero.addItem(Item("蟠桃", "物品", 0, 0, 50, 0));
    harness.game.heroCursor = '2';
    // The guardian is replaced in the map itself, because battle is given only the name of the
    // place.
    for (Place& place : harness.game.map.places) {
      if (place.name != "花果山") continue;
      place.boss =
          Person("石精", guardianHp, 200, 20, 30, 10, 10, 0, 30, 20, kStrike, kMend, kSmash,
                 Item("灵丹", "物品", 0, 0, 500, 0), Item("金箍棒", "武器", 100, 0, 0, 0));
    }
    // The log now holds the address of this object's sink, so an Encounter must stay where it was
    // built and not be copied or moved.
    harness.game.fightLog.setSink(&sink);
  }

  GameHarness harness;
  CollectingSink sink;
};

// The shop of the purchase cases: one sword of 100 coins.
const std::vector<Item> kSwordShop = {Item("草木剑        ", "武器", 10, 0, 0, 0, 1, 100)};

// Plain blows are attack less armour: 100 - 20 = 80 and 30 - 6 = 24. In a victory the draws are
// the blow, the coins and the drops: {1, 2, 0} gives a plain blow, 20 * (2 + 1) = 60 coins and the
// drops, while with no draws the fallback of 1 gives 40 coins and none. Experience of -5 + 30 = 25
// reaches level 2, -6 + 30 = 24 does not, and 20 + 30 = 50 gains two levels.
TEST(FightLog, TellsEveryBlowCastItemOutcomeAndPurchaseInTheGamesWords) {
  struct Case {
    std::string what;
    bool shop;  // the keys go to the shop instead of a fight
    std::string keys;
    std::deque<int> draws;  // a draw of 0 from 3 doubles a blow; the rest fall back to 1
    int heroHp, heroExperience, guardianHp;
    Lines lines;
  };
  const std::string challenge = "猪八戒在花果山挑战石精";
  const std::string fled = "猪八戒逃离了与石精的战斗";
  const std::string left = "猪八戒退出了战斗";
  // clang-format off
  const Case cases[] = {
      {"a normal blow each, then a flight", false, "a0x", {}, 100, 0, 200,
       {challenge, "猪八戒普通攻击石精，造成伤害：80，石精剩余生命值：120",
        "石精普通攻击猪八戒，造成伤害：24，猪八戒剩余生命值：76", fled, left}},
      {"a double blow", false, "a0x", {0, 1}, 100, 0, 200,
       {challenge, "猪八戒普通攻击石精，双倍伤害！造成伤害：160，石精剩余生命值：40",
        "石精普通攻击猪八戒，造成伤害：24，猪八戒剩余生命值：76", fled, left}},
      {"a skill, answered with a heal", false, "10x", {1}, 100, 0, 190,
       {challenge, "猪八戒对石精释放：重击，造成伤害：10，消耗法力：10，石精剩余生命值：180",
        "石精释放：回春，恢复生命值20，消耗法力：10，石精剩余生命值：200", fled, left}},
      {"skills without the mana for them", false, "30x", {1, 2, 1}, 100, 0, 200,
       {challenge, "猪八戒法力不足，无法释放：碎石，已切换普通攻击",
        "猪八戒普通攻击石精，造成伤害：80，石精剩余生命值：120",
        "石精法力不足，无法释放：碎石，已切换普通攻击",
        "石精普通攻击猪八戒，造成伤害：24，猪八戒剩余生命值：76", fled, left}},
      {"an item, unanswered", false, "py1\n0x", {}, 30, 0, 200,
       {challenge, "猪八戒使用了蟠桃：增加血量：50，现在生命值：80/100，法力值：100/100，攻击：100，防御：6",
        fled, left}},
      {"a defeat and a new attempt", false, "aN0x", {1, 1}, 20, 0, 200,
       {challenge, "猪八戒普通攻击石精，造成伤害：80，石精剩余生命值：120",
        "石精普通攻击猪八戒，造成伤害：24，猪八戒剩余生命值：0", "猪八戒被石精打败了",
        "猪八戒再次挑战石精", fled, left}},
      {"a victory with the drops and a level at exactly 25", false, "a ", {1, 2, 0}, 100, -5, 80,
       {challenge, "猪八戒普通攻击石精，造成伤害：80，石精剩余生命值：0",
        "猪八戒战胜了石精！获得金币：60，经验值：30，恭喜获得：灵丹,金箍棒",
        "猪八戒升级啦！！！现在是LV.2"}},
      {"a victory one experience short of a level", false, "a ", {}, 100, -6, 80,
       {challenge, "猪八戒普通攻击石精，造成伤害：80，石精剩余生命值：0",
        "猪八戒战胜了石精！获得金币：40，经验值：30"}},
      {"a victory without drops and two levels at once", false, "a ", {1, 0, 1}, 100, 20, 80,
       {challenge, "猪八戒普通攻击石精，造成伤害：80，石精剩余生命值：0",
        "猪八戒战胜了石精！获得金币：20，经验值：30", "猪八戒升级啦！！！连升2级，现在是LV.3"}},
      {"a purchase with exactly the price, then one refused", true, "110", {}, 100, 0, 200,
       {"猪八戒购买了草木剑，花费金币：100，剩余金币：0",
        "猪八戒想购买草木剑（价格：100），金钱不足，购买失败！剩余金币：0"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Built anew for each case, since a fight or purchase changes health, mana, money and the log.
    Encounter e(c.keys, c.draws, c.heroHp, c.heroExperience, c.guardianHp);
    Game& game = e.harness.game;
    if (c.shop) {
      openShop(e.harness.console, kSwordShop, game.player, game.fightLog);
    } else {
      battle(game, "花果山", '2');
    }
    // Keys left over would mean that the fight or shop ended earlier than the case describes.
    EXPECT_TRUE(e.harness.terminal.exhausted()) << c.what;
    EXPECT_EQ(e.harness.game.fightLog.lines(),
              std::deque<std::string>(c.lines.begin(), c.lines.end()))
        << c.what;
    EXPECT_EQ(e.sink.lines, c.lines) << c.what;
  }
}

// Doubling nothing gives nothing: the line tells the blow as it landed.
TEST(FightLog, ADoubledBlowThatArmourStopsIsLoggedAsAPlainBlowOfNoDamage) {
  struct Case {
    int attack;  // against the guardian's armour of 20
    std::string line;
  };
  // With the blow doubled, 20 - 20 gives 0, 5 against 20 stops at 0 instead of going negative, and
  // 21 - 20 = 1 becomes 2. Only the last may mention doubling.
  const Case cases[] = {
      {20, "猪八戒普通攻击石精，造成伤害：0，石精剩余生命值：200"},
      {5, "猪八戒普通攻击石精，造成伤害：0，石精剩余生命值：200"},
      {21, "猪八戒普通攻击石精，双倍伤害！造成伤害：2，石精剩余生命值：198"},
  };
  for (const Case& c : cases) {
    Encounter e("a0x", {0, 1}, 100, 0, 200);  // the hero's blow doubled, the answer not
    e.harness.game.player.attack = c.attack;
    battle(e.harness.game, "花果山", '2');
    // Stops the test before lines[1] is read when the blow was never logged; lines[0] is the
    // challenge.
    ASSERT_GE(e.sink.lines.size(), 2u) << c.attack;
    EXPECT_EQ(e.sink.lines[1], c.line) << c.attack;
  }
}

TEST(FightLog, KeepsTheLatest200LinesAndHandsEveryOneOn) {
  struct Case {
    int recorded;
    std::string oldest;
  };
  // One below the limit, the limit itself, one past it, and far past it: of 450 lines the oldest
  // kept is 450 - 200 + 1 = 251.
  const Case cases[] = {{199, "1"}, {200, "1"}, {201, "2"}, {450, "251"}};
  for (const Case& c : cases) {
    FightLog log;
    CollectingSink sink;
    log.setSink(&sink);
    for (int n = 1; n <= c.recorded; ++n) log.record(std::to_string(n));
    EXPECT_EQ(log.lines().size(), static_cast<size_t>(std::min(c.recorded, 200))) << c.recorded;
    EXPECT_EQ(log.lines().front(), c.oldest) << c.recorded;
    EXPECT_EQ(log.lines().back(), std::to_string(c.recorded)) << c.recorded;
    // The sink gets all the lines, including those the log has since dropped.
    EXPECT_EQ(sink.lines.size(), static_cast<size_t>(c.recorded)) << c.recorded;
  }
}

// Each of these keys ends the fight as '0' does in the cases above: no blow is struck and none
// answered, so the log holds just the challenge, the flight and the leaving, which the 'x' brings.
TEST(FightLog, AnLInAFightStillFlees) {
  for (std::string key : {"L", "l", "J", "?"}) {
    Encounter e(key + "x", {}, 100, 0, 200);
    battle(e.harness.game, "花果山", '2');
    EXPECT_EQ(e.sink.lines,
              (Lines{"猪八戒在花果山挑战石精", "猪八戒逃离了与石精的战斗", "猪八戒退出了战斗"}))
        << key;
    EXPECT_NE(e.harness.terminal.output().find("已撤离\n"), std::string::npos) << key;
  }
}

}  // namespace
