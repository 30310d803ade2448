/*
 * Checks the fight rules by exact results: gauges left, text on the terminal, and the order of
 * reseeds and draws. The turn and skill tests put two fighters in a Bout, whose Arena ties a
 * scripted terminal, scripted dice and a log together, run one rule and compare. Expected panels
 * come from the real drawing function on a separate terminal, so the tests pin when panels appear
 * and with which values, not their layout. The last tests run whole fights through a GameHarness,
 * with keys and draws queued in the order the rules use them up.
 */
#include "game/battle.h"

#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <string>
#include <vector>

#include "console/colour.h"
#include "console/status_panel.h"
#include "content/heroes.h"
#include "game/travel.h"
#include "support/game_harness.h"
#include "support/model_printers.h"
#include "support/scripted_terminal.h"

namespace {

// Scripted draws, and every reseed and draw in the order the rules asked for them.
class RecordingDice : public Dice {
 public:
  explicit RecordingDice(std::deque<int> draws) : draws_(std::move(draws)) {}
  void reseed() override { log.push_back("reseed"); }
  // A scripted value is taken modulo the range: 4 gives 4 for a range of 5 but 1 for a range of 3.
  // With the script used up the answer is 1 % range, which for a blow means a plain hit, not a
  // double one.
  int draw(int range) override {
    log.push_back("draw " + std::to_string(range));
    int value = draws_.empty() ? 1 : draws_.front();
    if (!draws_.empty()) draws_.pop_front();
    return value % range;
  }
  std::vector<std::string> log;

 private:
  std::deque<int> draws_;
};

using Log = std::vector<std::string>;
// What the dice record for one blow. An opponent picking one of its three skills leaves the same
// two entries, so the SkillTurn test compares with this too.
const Log kOneBlow = {"reseed", "draw 3"};

// The first number is the healing, the last two are damage and mana cost: kStrike does 30 before
// armour for 10 mana, kMend heals 20. The padding blanks are part of the name and show up in the
// expected cast lines.
const Skill kStrike("重击        ", 0, 1, 30, 10);
const Skill kMend("回春        ", 20, 1, 0, 10);
const Skill kSmash("碎石        ", 0, 1, 200, 10);

// Armour comes before attack here, while Item takes attack first. Slots 0, 1 and 2 hold kStrike,
// kMend and kSmash, and the fighter starts without experience or coins.
Person fighter(std::string name, int hp, int mhp, int defence, int attack, int mp, int mmp) {
  return Person(std::move(name), hp, mhp, defence, attack, mp, mmp, 1, 0, 0, kStrike, kMend,
                kSmash);
}

Person hero() { return fighter("猪八戒", 50, 50, 6, 100, 100, 100); }
Person boss() { return fighter("石精", 800, 800, 20, 30, 300, 300); }

// Two fighters on a scripted terminal, ready for turns.
struct Bout {
  // Members are built in declaration order, and console and arena refer to other members of the
  // same Bout, so they stay declared below what they refer to.
  Bout(Person p, Person o, std::deque<int> draws = {}, std::string keys = {})
      : terminal(std::move(keys)),
        dice(std::move(draws)),
        player(std::move(p)),
        opponent(std::move(o)) {}

  ScriptedTerminal terminal;
  Console console{terminal};
  RecordingDice dice;
  Person player;
  Person opponent;
  FightLog log;
  Arena arena{console, dice, player, opponent, '2', log};
};

// The panels as they would be drawn for these two fighters.
std::string panelsOf(Person player, Person opponent, char heroKey = '2') {
  ScriptedTerminal terminal;
  Console console(terminal);
  RecordingDice dice({});
  FightLog log;
  Arena arena{console, dice, player, opponent, heroKey, log};
  return fightPanels(arena);
}

TEST(NormalAttack, DealsAttackLessArmourDoubledOnADrawOfZero) {
  struct Case {
    int attack, defence, hp, draw;
    int hpAfter;
    bool stands;
  };
  // Damage is attack less defence, never below 0, doubled on a draw of 0: 100 - 20 = 80 leaves 720
  // of 800, doubled it leaves 640. With attack 10 against 20 the difference is held at 0, so a
  // blow cannot heal.
  const Case cases[] = {
      {100, 20, 800, 1, 720, true},  // plain blow
      {100, 20, 800, 2, 720, true},  // plain blow
      {100, 20, 800, 0, 640, true},  // double blow
      {10, 20, 800, 0, 800, true},   // armour swallows it, doubled or not
      {27, 20, 5, 1, 0, false},      // 7 against 5 ends at 0, not -2
      {25, 20, 5, 1, 0, false},      // exactly the health left
  };
  for (const Case& c : cases) {
    Person player = hero();
    player.attack = c.attack;
    Person opponent = boss();
    opponent.defence = c.defence;
    opponent.hp = c.hp;
    Bout bout(player, opponent, {c.draw});
    EXPECT_EQ(normalAttack(bout.player, bout.opponent, bout.arena), c.stands) << c.attack;
    EXPECT_EQ(bout.opponent.hp, c.hpAfter) << c.attack;
    EXPECT_EQ(bout.dice.log, kOneBlow);
    // A felling blow draws panels and a victory line, so silence is expected only while the target
    // stands.
    if (c.stands) {
      EXPECT_EQ(bout.terminal.output(), "");
    }
  }
}

TEST(NormalAttack, TheWinnerIsShownThenRestored) {
  // Gauges below their maxima tell two moments apart: the panels must still show 30 and 40, and
  // the full values come afterwards. Restoring before drawing would fail the screen comparison.
  Person player = hero();
  player.hp = 30;
  player.mp = 40;
  Person opponent = boss();
  opponent.hp = 10;
  Bout bout(player, opponent, {1});
  EXPECT_FALSE(normalAttack(bout.player, bout.opponent, bout.arena));
  Person fallen = opponent;
  fallen.hp = 0;
  EXPECT_EQ(bout.terminal.output(), panelsOf(player, fallen) + "猪八戒获得胜利!\n");
  EXPECT_EQ(bout.player.hp, 50);
  EXPECT_EQ(bout.player.mp, 100);
}

TEST(CastSkill, AppliesTheSkillOrFallsBackToANormalAttack) {
  struct Case {
    std::string label;
    int slot;
    int casterHp, casterMp;
    int targetDefence;
    int casterHpAfter, casterMpAfter, targetHpAfter;
    std::string text;
    Log draws;
  };
  // Slots count from 0. A heal reports the skill's 20 even when less fits: 45 + 20 is capped at
  // 50. With 9 mana against a cost of 10 nothing is paid, and the normal blow of 100 - 20 = 80
  // leaves 720. The dice are used in that fallback alone, so the cast cases expect an empty log.
  const Case cases[] = {
      {"damage less armour",
       0,
       50,
       100,
       5,
       50,
       90,
       775,
       "猪八戒释放: 重击         造成伤害：25 消耗法力：10\n",
       {}},
      {"armour above the damage",
       0,
       50,
       100,
       40,
       50,
       90,
       800,
       "猪八戒释放: 重击         造成伤害：0 消耗法力：10\n",
       {}},
      {"heal capped at the maximum", 1, 45, 100, 5, 50, 90, 800, "恢复生命值20\n", {}},
      {"heal below the maximum", 1, 20, 100, 5, 40, 90, 800, "恢复生命值20\n", {}},
      // Mana of exactly the cost is enough, and none is left.
      {"damage with the mana it costs",
       0,
       50,
       10,
       5,
       50,
       0,
       775,
       "猪八戒释放: 重击         造成伤害：25 消耗法力：10\n",
       {}},
      {"heal with the mana it costs", 1, 20, 10, 5, 40, 0, 800, "恢复生命值20\n", {}},
      {"damage without the mana", 2, 50, 9, 20, 50, 9, 720,
       "猪八戒法力不足，无法释放，已切换普通攻击\n", kOneBlow},
      {"heal without the mana", 1, 20, 5, 20, 20, 5, 720,
       "猪八戒法力不足，无法释放，已切换普通攻击\n", kOneBlow},
  };
  for (const Case& c : cases) {
    Person player = hero();
    player.hp = c.casterHp;
    player.mp = c.casterMp;
    Person opponent = boss();
    opponent.defence = c.targetDefence;
    Bout bout(player, opponent, {1});
    EXPECT_TRUE(castSkill(bout.player, bout.opponent, c.slot, bout.arena)) << c.label;
    EXPECT_EQ(bout.player.hp, c.casterHpAfter) << c.label;
    EXPECT_EQ(bout.player.mp, c.casterMpAfter) << c.label;
    EXPECT_EQ(bout.opponent.hp, c.targetHpAfter) << c.label;
    EXPECT_EQ(bout.terminal.output(), c.text) << c.label;
    EXPECT_EQ(bout.dice.log, c.draws) << c.label;
  }
}

TEST(BattleTurn, SkillVictoryDoesNotRestoreTheWinnerAndGetsNoAnswer) {
  Person player = hero();
  player.hp = 30;
  player.mp = 40;
  Person opponent = boss();
  opponent.hp = 100;
  // Key 3 means slot 2, kSmash: 200 less armour 20 is 180, enough for the 100 health left. The
  // winner pays 10 of its 40 mana and gets nothing back, unlike after a normal attack.
  Bout bout(player, opponent, {}, "3");
  EXPECT_FALSE(battleTurn(bout.arena));
  EXPECT_EQ(bout.opponent.hp, 0);
  EXPECT_EQ(bout.player.hp, 30);
  EXPECT_EQ(bout.player.mp, 30);
  // An empty log shows that the opponent drew no slot for an answer.
  EXPECT_EQ(bout.dice.log, Log{});
  Person afterCast = player;
  afterCast.mp = 30;
  Person fallen = opponent;
  fallen.hp = 0;
  EXPECT_EQ(bout.terminal.lastScreen(), panelsOf(afterCast, fallen) + "猪八戒获得胜利!\n");
}

TEST(BattleTurn, AFellingBlowEndsTheFightWithoutAnAnswer) {
  Person player = hero();
  player.attack = 27;
  player.hp = 20;
  Person opponent = boss();
  opponent.hp = 5;
  Bout bout(player, opponent, {1}, "a");
  EXPECT_FALSE(battleTurn(bout.arena));
  EXPECT_EQ(bout.opponent.hp, 0);
  EXPECT_EQ(bout.dice.log, kOneBlow);
  EXPECT_EQ(bout.player.hp, 50);  // restored as the winner, not hit back
}

TEST(BattleTurn, BothFightersTradeNormalBlowsReseedingBeforeEach) {
  // The draws serve the player's blow, then the opponent's: 100 - 20 = 80 plain, then (30 - 6) * 2
  // = 48 out of 50.
  Bout bout(hero(), boss(), {1, 0}, "A");
  EXPECT_TRUE(battleTurn(bout.arena));
  EXPECT_EQ(bout.opponent.hp, 720);
  EXPECT_EQ(bout.player.hp, 2);  // 24 doubled
  EXPECT_EQ(bout.dice.log, (Log{"reseed", "draw 3", "reseed", "draw 3"}));
  auto screens = bout.terminal.screens();
  ASSERT_EQ(screens.size(), 2u);
  Bout fresh(hero(), boss());
  EXPECT_EQ(screens[0], fightPanels(fresh.arena) + battleMenu(fresh.player));
  EXPECT_EQ(screens[1], fightPanels(bout.arena));
}

TEST(BattleTurn, TheOpponentsFellingBlowRestoresItAndEndsTheFight) {
  Person player = hero();
  player.hp = 10;
  Bout bout(player, boss(), {1, 1}, "a");
  EXPECT_FALSE(battleTurn(bout.arena));
  EXPECT_EQ(bout.player.hp, 0);
  EXPECT_EQ(bout.opponent.hp, 800);
  Person fallen = player;
  fallen.hp = 0;
  Person hurt = boss();
  hurt.hp = 720;
  // The panels come twice on one screen: first with the winner still at 720, then, below the
  // victory line, with it restored to 800.
  EXPECT_EQ(bout.terminal.lastScreen(),
            panelsOf(fallen, hurt) + "石精获得胜利!\n" + panelsOf(fallen, boss()));
}

TEST(SkillTurn, TheOpponentAnswersWithTheSlotItDraws) {
  Person opponent = boss();
  opponent.hp = 700;
  // Key 1 is the player's slot 0, while the scripted 1 is the opponent's slot itself, kMend. The
  // player's cast takes no draw, so the recorded pair below belongs to the opponent's choice.
  Bout bout(hero(), opponent, {1}, "1");
  EXPECT_TRUE(battleTurn(bout.arena));
  // 30 less armour 20 hits it, then its own 回春 heals it by 20.
  EXPECT_EQ(bout.opponent.hp, 710);
  EXPECT_EQ(bout.opponent.mp, 290);
  EXPECT_EQ(bout.player.mp, 90);
  EXPECT_EQ(bout.dice.log, kOneBlow);
  auto screens = bout.terminal.screens();
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_EQ(screens[1], "猪八戒释放: 重击         造成伤害：10 消耗法力：10\n恢复生命值20\n");
  EXPECT_EQ(screens[2], fightPanels(bout.arena));
}

TEST(BattleTurn, AnyUnlistedKeyFlees) {
  for (std::string key : {"0", "x", " ", "q", "4"}) {
    Bout bout(hero(), boss(), {}, key);
    EXPECT_FALSE(battleTurn(bout.arena)) << key;
    EXPECT_EQ(bout.terminal.lastScreen(), "已撤离\n") << key;
    EXPECT_EQ(bout.player, hero()) << key;
    EXPECT_EQ(bout.opponent, boss()) << key;
    EXPECT_EQ(bout.dice.log, Log{}) << key;
  }
}

TEST(BattleTurn, AnItemCostsTheTurnWithoutAnAnswer) {
  Person player = createHero('2');
  player.hp = 10;
  // P opens the item list, y answers its question and 2 picks the entry. createHero supplies a bag
  // of three, so two remain and the old third entry moves to index 1.
  Bout bout(player, boss(), {}, "Py2\n");
  EXPECT_TRUE(battleTurn(bout.arena));
  // The second entry, 还魂丹, heals 50 up to the maximum.
  EXPECT_EQ(bout.player.hp, 50);
  ASSERT_EQ(bout.player.itemBag.size(), 2u);
  EXPECT_EQ(bout.player.itemBag[1].name, "法力药剂");
  EXPECT_EQ(bout.opponent, boss());
  EXPECT_EQ(bout.dice.log, Log{});
  EXPECT_TRUE(bout.terminal.exhausted());
}

TEST(Rewards, PayTheDrawnMultipleAndSometimesTheDropsIntoTheirBags) {
  struct Case {
    int multiplierDraw, dropDraw;
    int money;
    bool drops;
  };
  // The first draw plus 1 multiplies the 23 coins: 23, 46 or 69 on top of the starting 10000.
  // Experience is 51 whatever is drawn. A 0 from the draw of 5 brings the drops; 1 and 4 do not.
  const Case cases[] = {{0, 1, 10023, false}, {1, 4, 10046, false}, {2, 0, 10069, true}};
  const Item weapon("金箍棒", "武器", 100, 0, 0, 0);
  const Item peach("蟠桃", "物品", 0, 0, 50, 0);
  for (const Case& c : cases) {
    Person player = createHero('2');
    Person dragon("东海龙王", 90, 90, 5, 50, 30, 30, 0, 51, 23, kStrike, kMend, kSmash, weapon,
                  peach);
    ScriptedTerminal terminal;
    Console console(terminal);
    RecordingDice dice({c.multiplierDraw, c.dropDraw});
    collectRewards(player, dragon, console, dice);
    EXPECT_EQ(player.money, c.money);
    EXPECT_EQ(player.experience, 51);
    // One reseed covers both draws. Another between them would restart ClockDice's sequence.
    EXPECT_EQ(dice.log, (Log{"reseed", "draw 3", "draw 5"}));
    Person before = createHero('2');
    if (c.drops) {
      EXPECT_EQ(terminal.output(), "恭喜获得：金箍棒,蟠桃\n");
      ASSERT_EQ(player.gearBag.size(), before.gearBag.size() + 1);
      EXPECT_EQ(player.gearBag.back(), weapon);
      ASSERT_EQ(player.itemBag.size(), before.itemBag.size() + 1);
      EXPECT_EQ(player.itemBag.back(), peach);
    } else {
      EXPECT_EQ(terminal.output(), "");
      EXPECT_EQ(player.gearBag, before.gearBag);
      EXPECT_EQ(player.itemBag, before.itemBag);
    }
  }
}

TEST(LevelUp, TellsWhatIsMissingBelowTwentyFive) {
  struct Case {
    int experience;
    std::string told;
  };
  // The missing amount is 25 less the experience, so a negative value raises it: 25 - (-1) = 26.
  // For INT32_MIN it is 2147483648 + 25, which needs a type wider than 32 bits.
  const Case cases[] = {
      {24, "距离升级还差：1经验值\n"},
      {0, "距离升级还差：25经验值\n"},
      {-1, "距离升级还差：26经验值\n"},
      {INT32_MIN, "距离升级还差：2147483673经验值\n"},  // past the top of the range
  };
  for (const Case& c : cases) {
    Person player = createHero('2');
    player.experience = c.experience;
    player.hp = 10;
    ScriptedTerminal terminal;
    Console console(terminal);
    gainExperience(player, '2', console);
    EXPECT_EQ(terminal.output(), c.told) << c.experience;
    EXPECT_EQ(player.experience, c.experience);
    EXPECT_EQ(player.lv, 1);
    EXPECT_EQ(player.hp, 10);
  }
}

// The rule's own loop, one level at a time, for comparing.
Person levelledOneByOne(Person person) {
  // addClamped holds a value that reaches INT32_MAX while the others keep growing. One restore
  // after the loop is enough, since only the final maxima matter to the gauges.
  while (person.experience >= 25) {
    person.experience -= 25;
    addClamped(person.lv, 1);
    addClamped(person.mhp, 25);
    addClamped(person.mmp, 10);
    addClamped(person.attack, 1);
    addClamped(person.defence, 1);
  }
  person.restore();
  return person;
}

TEST(LevelUp, ManyLevelsAtOnceEndAsTheRuleLoopWouldEvenAtTheTopOfTheRange) {
  struct Case {
    int experience;
    int lv, mhp, attack;
  };
  // 2500 experience is 100 levels, worth 2500 maximum health and 100 attack. A level starting at
  // INT32_MAX - 50 is stopped halfway; from INT32_MAX - 100 it lands on the top exactly. 2525 adds
  // 101 levels to the most negative values.
  const Case cases[] = {
      {25, 1, 50, 100},
      {49, 1, 50, 100},
      {50, 1, 50, 100},
      {2500, INT32_MAX - 50, INT32_MAX - 2000, 100},  // the level and health reach the top
      {2500, INT32_MAX - 100, INT32_MAX - 2500, INT32_MAX - 100},  // exactly at it
      {2525, INT32_MIN, INT32_MIN, INT32_MIN},                     // from the bottom of the range
  };
  for (const Case& c : cases) {
    Person player = createHero('3');
    player.experience = c.experience;
    player.lv = c.lv;
    player.mhp = c.mhp;
    player.attack = c.attack;
    const Person expected = levelledOneByOne(player);
    ScriptedTerminal terminal;
    Console console(terminal);
    gainExperience(player, '3', console);
    EXPECT_EQ(player, expected) << c.experience << " " << c.lv;
  }
}

TEST(LevelUp, TheLargestSavedExperienceGivesEightyFiveMillionLevelsAtOnce) {
  const Person fresh = createHero('3');
  Person player = fresh;
  player.experience = INT32_MAX;
  ScriptedTerminal terminal;
  Console console(terminal);
  gainExperience(player, '3', console);
  // 25 * 85899345 is 2147483625, which leaves 22 of INT32_MAX. Ten mana a level, 858993450 in all,
  // still fits the range. The expected values are computed directly, as the one-by-one loop would
  // need 85 million rounds.
  constexpr int kLevels = INT32_MAX / 25;  // 85899345
  EXPECT_EQ(player.experience, INT32_MAX - 25 * kLevels);
  EXPECT_EQ(player.experience, 22);
  EXPECT_EQ(player.lv, 1 + kLevels);
  EXPECT_EQ(player.mhp, INT32_MAX);  // 25 for each level goes past the top
  EXPECT_EQ(player.mmp, fresh.mmp + 10 * kLevels);
  EXPECT_EQ(player.attack, fresh.attack + kLevels);
  EXPECT_EQ(player.defence, fresh.defence + kLevels);
  EXPECT_EQ(player.hp, INT32_MAX);
}

TEST(LevelUp, GainsALevelForEveryTwentyFiveAndShowsTheStatusPanel) {
  struct Case {
    int experience;
    int levels, left;
  };
  const Case cases[] = {{25, 1, 0}, {60, 2, 10}};
  for (const Case& c : cases) {
    Person player = createHero('2');
    player.experience = c.experience;
    player.hp = 10;
    player.mp = 3;
    ScriptedTerminal terminal;
    Console console(terminal);
    gainExperience(player, '2', console);
    EXPECT_EQ(player.experience, c.left);
    EXPECT_EQ(player.lv, 1 + c.levels);
    EXPECT_EQ(player.mhp, 50 + 25 * c.levels);
    EXPECT_EQ(player.mmp, 100 + 10 * c.levels);
    EXPECT_EQ(player.attack, 100 + c.levels);
    EXPECT_EQ(player.defence, 6 + c.levels);
    EXPECT_EQ(player.hp, player.mhp);
    EXPECT_EQ(player.mp, player.mmp);
    // The escape and the letter c are separate literals because \x swallows all hex digits after
    // it, and c is one. Together they reset the terminal; the later sequences put the red notice
    // at row 10, column 52, and then move the cursor to row 23.
    EXPECT_EQ(terminal.output(),
              "\x1b"
              "c" +
                  showStatus(player, '2') + "\x1b[10;52H" + "\x1b[0;31m升级啦！！！\n\x1b[0m" +
                  "\x1b[23;1H");
  }
}

// A fight of the whole game at a place, with these keys and draws.
struct Fight {
  Fight(char heroKey, std::string keys, std::deque<int> draws) : harness(std::move(keys)) {
    // Blows and rewards draw from this one queue, so a test lists both kinds in the order they are
    // asked for.
    for (int draw : draws) harness.dice.push(draw);
    harness.game.player = createHero(heroKey);
    harness.game.heroCursor = heroKey;
  }
  void at(std::string_view place) {
    battle(harness.game, std::string(place), harness.game.heroCursor);
  }
  Game& game() { return harness.game; }
  GameHarness harness;
};

TEST(Battle, BeatingTheSameBossTwicePaysTwiceAndListsThePlaceTwice) {
  // 孙悟空 fells 六耳猕猴 with one double blow; the rewards are x2 without
  // drops, then x3 with them.
  Fight fight('1', "a a ", {0, 1, 1, 0, 2, 0});
  // Draws 0, 1, 1 give a double blow, a multiplier of 2 and no drops: 10000 + 2 * 20 coins. The
  // blank after the a answers the closing pause.
  fight.at("花果山");
  EXPECT_EQ(fight.game().player.money, 10040);
  EXPECT_EQ(fight.game().player.experience, 20);
  Person wonOnce = fight.game().player;
  Person fallen = fight.game().map.find("花果山").boss;
  fallen.hp = 0;
  EXPECT_EQ(fight.harness.terminal.lastScreen(), panelsOf(wonOnce, fallen, '1') +
                                                     "孙悟空获得胜利!\n" +
                                                     "距离升级还差：5经验值\n" + "按下任意键返回…");

  // Draws 0, 2, 0 give a double blow, a multiplier of 3 and the drops: 10040 + 3 * 20 coins.
  // Experience reaches 40, which is one level and 15 kept.
  fight.at("花果山");
  const Person& player = fight.game().player;
  EXPECT_EQ(player.money, 10100);
  EXPECT_EQ(player.lv, 2);
  EXPECT_EQ(player.experience, 15);
  EXPECT_EQ(player.itemBag.size(), 5u);
  EXPECT_EQ(fight.game().visitedPlaces, (std::vector<std::string>{"花果山", "花果山"}));
  auto screens = fight.harness.terminal.screens();
  // The level-up screen clears the victory and drop lines away, so they are looked for one screen
  // earlier.
  EXPECT_TRUE(screens[screens.size() - 2].ends_with("孙悟空获得胜利!\n恭喜获得：还魂丹,蟠桃\n"));
  EXPECT_EQ(screens.back(), showStatus(player, '1') + "\x1b[10;52H" +
                                "\x1b[0;31m升级啦！！！\n\x1b[0m" + "\x1b[23;1H" +
                                "按下任意键返回…");
  EXPECT_TRUE(fight.harness.terminal.exhausted());
  EXPECT_EQ(fight.game().map.find("花果山").boss.hp, 100);
}

TEST(Battle, DefeatRestoresBothAndAnyKeyButNLeavesWithoutAPause) {
  // 辟尘大王 fells 猪八戒 with its first blow.
  Fight fight('2', "ax", {1, 1});
  // The hero's plain first blow does not fell the boss, and the plain answer fells the hero. The x
  // then declines another try; health is back, no coins are lost and the place is not listed as
  // visited.
  fight.at("高老庄");
  EXPECT_EQ(fight.harness.terminal.lastScreen(),
            "挑战\x1b[0;32m辟尘大王\x1b[0m失败，你已经重生\n"
            "是否撤退（N键继续，其他键撤退）\n"
            "你已经退出战斗\n");
  EXPECT_EQ(fight.game().player.hp, 50);
  EXPECT_EQ(fight.game().player.money, 10000);
  EXPECT_TRUE(fight.game().visitedPlaces.empty());
  // Both keys are used and none was asked for beyond them, so leaving reads no return key.
  EXPECT_TRUE(fight.harness.terminal.exhausted());
  EXPECT_EQ(fight.harness.terminal.readsPastEnd(), 0);
}

TEST(Battle, NAfterAFlightStartsAgainAgainstAFreshBoss) {
  // Keys in order: a trades blows, 0 flees, N or n starts again, 0 flees and x leaves.
  for (char retry : {'N', 'n'}) {
    // 猪八戒 takes 六耳猕猴 down to 5 and is hit for 9, then flees.
    Fight fight('2', std::string("a0") + retry + "0x", {1, 1});
    fight.at("花果山");
    auto screens = fight.harness.terminal.screens();
    std::string question =
        "挑战\x1b[0;32m六耳猕猴\x1b[0m失败，你已经重生\n"
        "是否撤退（N键继续，其他键撤退）\n";
    ASSERT_EQ(screens.size(), 9u);
    EXPECT_EQ(screens[4], "已撤离\n");
    EXPECT_EQ(screens[5], question);
    // The second fight is compared with a new hero and the map's boss, so damage carried over from
    // the first would show.
    Person freshHero = createHero('2');
    Person freshBoss = fight.game().map.find("花果山").boss;
    FightLog log;
    Arena fresh{fight.harness.console, fight.harness.dice, freshHero, freshBoss, '2', log};
    EXPECT_EQ(screens[6], fightPanels(fresh) + battleMenu(freshHero));
    EXPECT_EQ(screens[8], question + "你已经退出战斗\n");
    EXPECT_EQ(fight.game().player.hp, 50);
  }
}

TEST(Battle, KeyFourFightsAndTheLoopRedrawsWithoutAPause) {
  GameHarness h("1 d 40x");
  h.run();
  auto screens = h.terminal.screens();
  ASSERT_GE(screens.size(), 2u);
  EXPECT_EQ(screens[screens.size() - 2],
            "挑战\x1b[0;32m辟尘大王\x1b[0m失败，你已经重生\n"
            "是否撤退（N键继续，其他键撤退）\n"
            "你已经退出战斗\n");
  // The map follows the farewell directly; a pause between them would have added its text to the
  // screen checked above.
  EXPECT_TRUE(screens.back().starts_with(drawWorldMap(1, "高老庄")));
}

}  // namespace
