/*
 * Checks using, wearing and exchanging items by the text printed, the order of the bags and the
 * resulting stats. A Bench holds one hero and a console whose typed input is fixed beforehand; a
 * test calls one function and compares the whole output, often with the listing functions applied
 * to a copy of the hero taken before the change. Many tests also check what input is left, since a
 * prompt that reads too much or too little would disturb the next one. Grown bags cover paging,
 * and the last test goes through the real menus.
 */
#include "game/equipment.h"

#include <gtest/gtest.h>

#include "console/bag_listing.h"
#include "console/status_panel.h"
#include "console/tables.h"
#include "content/heroes.h"
#include "content/shop_goods.h"
#include "game/shop.h"
#include "support/game_harness.h"
#include "support/model_printers.h"
#include "support/scripted_terminal.h"
#include "text/width.h"

namespace {

// A fresh 猪八戒 with the starting bags, and a console typing `input`.
struct Bench {
  explicit Bench(std::string input = {}) : terminal(std::move(input)) {}

  // The goods with these ids bought from the real shop, out of sight.
  void buy(std::initializer_list<int> ids) {
    // The purchase runs on a terminal of its own, so its text never enters the Bench's output,
    // while the hero passed to buyGoods is the Bench's own and keeps the goods. A bought piece
    // ends up last in the gear bag.
    std::vector<Item> shop;
    fillShop(shop);
    ScriptedTerminal counter;
    Console shopConsole(counter);
    FightLog shopLog;
    for (int id : ids) buyGoods(shopConsole, shop, id, hero, shopLog);
  }

  std::string output() const { return terminal.output(); }

  ScriptedTerminal terminal;
  Console console{terminal};
  Person hero = createHero('2');
  FightLog log;
};

std::vector<std::string> names(const std::vector<Item>& bag) {
  std::vector<std::string> result;
  for (const Item& item : bag) result.push_back(item.name);
  return result;
}

std::vector<std::string> bareNames(const std::vector<Item>& bag) {
  std::vector<std::string> result;
  for (const Item& item : bag) result.emplace_back(trimTrailingBlanks(item.name));
  return result;
}

// Matches the exact stored name, so a padded shop name needs its blanks. It returns a copy, which
// stays valid when the piece leaves the bag, or a default Item when nothing matches.
Item itemNamed(const std::vector<Item>& bag, std::string_view name) {
  for (const Item& item : bag) {
    if (item.name == name) return item;
  }
  return {};
}

// --- using consumables -------------------------------------------------------

TEST(ConsumeItem, CapsHealthAndManaAtTheMaximaAndKeepsAttackAndArmourGains) {
  struct Case {
    Item item;
    int hp, mp;
    int wantHp, wantMp, wantAttack, wantDefence;
  };
  // The item's numbers are attack, armour, health and mana. Health and mana are added and then cut
  // to the maximum: 10 + 50 gives 50, and 80 + 25 gives 100. The same cut lowers a gauge that
  // already stood above it, so 60 ends at 50. Attack and armour have no such limit: 6 + 200 = 206.
  const Case cases[] = {
      {{"还魂丹", "物品", 0, 0, 50, 0}, 30, 100, 50, 100, 100, 6},
      {{"还魂丹", "物品", 0, 0, 50, 0}, 60, 100, 50, 100, 100, 6},  // above mhp after an exchange
      {{"还魂丹", "物品", 0, 0, 50, 0}, 1, 100, 50, 100, 100, 6},
      {{"还魂丹", "物品", 0, 0, 10, 0}, 1, 100, 11, 100, 100, 6},
      {{"妙药", "物品", 0, 0, 0, 300}, 50, 7, 50, 100, 100, 6},
      {{"满堂红", "物品", 0, 200, 70, 0}, 10, 100, 50, 100, 100, 206},
      {{"三昧真火", "物品", 20, 15, 50, 25}, 10, 80, 50, 100, 120, 21},
  };
  for (const auto& c : cases) {
    Bench b;
    b.hero.itemBag = {c.item};
    b.hero.hp = c.hp;
    b.hero.mp = c.mp;
    EXPECT_TRUE(consumeItem(b.console, b.hero, 0));
    EXPECT_EQ(b.output(), c.item.show());
    EXPECT_EQ(b.hero.hp, c.wantHp) << c.item.name;
    EXPECT_EQ(b.hero.mp, c.wantMp) << c.item.name;
    EXPECT_EQ(b.hero.attack, c.wantAttack) << c.item.name;
    EXPECT_EQ(b.hero.defence, c.wantDefence) << c.item.name;
    EXPECT_EQ(b.hero.mhp, 50);
    EXPECT_EQ(b.hero.mmp, 100);
    EXPECT_TRUE(b.hero.itemBag.empty());
  }
}

TEST(ConsumeItem, AnIndexOutsideTheBagChangesNothing) {
  // The starting bag has three entries, so 3 is the first index past the end. The smallest int is
  // written as a subtraction because 2147483648 does not fit an int.
  for (int index : {-1, 3, 4, -2147483647 - 1}) {
    Bench b;
    Person before = b.hero;
    EXPECT_FALSE(consumeItem(b.console, b.hero, index)) << index;
    EXPECT_EQ(b.hero, before) << index;
    EXPECT_EQ(b.output(), "") << index;
  }
}

TEST(UseItem, UsesTheNumberedEntryAndTheLaterOnesMoveUp) {
  Bench b("y1\n");
  b.hero.mp = 10;
  Person before = b.hero;
  useItem(b.console, b.hero, b.log);
  EXPECT_EQ(b.output(), showItemBag(before) + "是否使用物品(y/n)\n选择使用物品序号\n" +
                            "请输入你选择的序号：" + before.itemBag[0].show() + "使用成功\n");
  EXPECT_EQ(names(b.hero.itemBag), (std::vector<std::string>{"还魂丹", "法力药剂"}));
  EXPECT_EQ(b.hero.mp, 100);
  EXPECT_TRUE(b.terminal.exhausted());
}

TEST(UseItem, AWrongNumberFailsAndAsksFromTheListAgain) {
  // 4 is one past the three entries, and the others lie below 1. The bag is unchanged after the
  // failure, so the second list equals the first and 3 still names the last entry.
  for (std::string wrong : {"4", "0", "-1", "-2147483648"}) {
    Bench b("y" + wrong + "\ny3\n");
    Person before = b.hero;
    useItem(b.console, b.hero, b.log);
    std::string ask =
        showItemBag(before) + "是否使用物品(y/n)\n选择使用物品序号\n" + "请输入你选择的序号：";
    EXPECT_EQ(b.output(), ask + "使用失败,重新选择使用物品序号\n" + ask + before.itemBag[2].show() +
                              "使用成功\n")
        << wrong;
    EXPECT_EQ(names(b.hero.itemBag), (std::vector<std::string>{"妙药", "还魂丹"})) << wrong;
  }
}

TEST(UseItem, NotANumberIsAskedForAgain) {
  Bench b("yabc\n2\n");
  useItem(b.console, b.hero, b.log);
  // The two prompts must adjoin: a word that is no number is asked for again on the spot, without
  // going back to the list or the y/n question as a wrong number does.
  EXPECT_NE(
      b.output().find("请输入你选择的序号：输入无效，请重新输入一个整数：\n请输入你选择的序号："),
      std::string::npos);
  EXPECT_EQ(names(b.hero.itemBag), (std::vector<std::string>{"妙药", "法力药剂"}));
}

TEST(UseItem, AnyAnswerButALowerCaseYLeavesAtOnce) {
  for (std::string key : {"Y", "n", " ", "0"}) {
    // The 1 typed after the key would pick an entry if the answer counted as yes; the unchanged
    // hero shows that it did not, even for a capital Y.
    Bench b(key + "1\n");
    Person before = b.hero;
    useItem(b.console, b.hero, b.log);
    EXPECT_EQ(b.output(), showItemBag(before) + "是否使用物品(y/n)\n") << key;
    EXPECT_EQ(b.hero, before) << key;
  }
}

// --- a bag too long for the window ----------------------------------------------

// The hero's bags grown to 31 entries each: the starting ones first, then
// numbered potions and rings.
Person withGrownBags() {
  Person hero = createHero('2');
  // The bag's size is read once, before the loop, so each added entry's number equals its bonus:
  // entry 20 heals 20. That keeps the entries distinguishable.
  for (int16_t n = static_cast<int16_t>(hero.itemBag.size() + 1); n <= 31; ++n) {
    hero.addItem(Item("还魂丹", "物品", 0, 0, n, 0));
  }
  for (int16_t n = static_cast<int16_t>(hero.gearBag.size() + 1); n <= 31; ++n) {
    hero.addGear(Item("指环", "饰品", 0, n, 0, 0));
  }
  return hero;
}

// The entry numbers a screen lists ("12." or "12. " at a line's start).
std::vector<int> listedNumbers(std::string_view screen) {
  std::vector<int> numbers;
  for (size_t line = screen.find('\n'); line != std::string_view::npos;
       line = screen.find('\n', line + 1)) {
    // The search begins after a line break, so the heading on the first line is skipped. At least
    // one digit must come first and a dot must follow directly: "12." gives 12, while a page line
    // does not start with a digit. With no other character left, end is npos and fails the size
    // check.
    size_t end = screen.find_first_not_of("0123456789", line + 1);
    if (end > line + 1 && end < screen.size() && screen[end] == '.') {
      numbers.push_back(std::stoi(std::string(screen.substr(line + 1, end - line - 1))));
    }
  }
  return numbers;
}

std::vector<int> numbersFrom(int first, int last) {
  std::vector<int> numbers;
  for (int n = first; n <= last; ++n) numbers.push_back(n);
  return numbers;
}

TEST(BagPaging, ABagThatFitsShowsItsListingAndThePauseAsBefore) {
  Bench b("x");
  viewItemBag(b.console, b.hero);
  EXPECT_EQ(b.output(), showItemBag(b.hero) + "\n按下任意键返回…\n");
  Bench gear("x");
  viewGearBag(gear.console, gear.hero);
  EXPECT_EQ(gear.output(), showGearBag(gear.hero) + "\n按下任意键返回…\n");
}

TEST(BagPaging, AGrownBagIsShownAPageAtATimeWithItsHeadingAndAAndDTurnThePages) {
  Bench b("adDax");  // A on the first page and D on the last stay there
  b.hero = withGrownBags();
  viewItemBag(b.console, b.hero);
  const std::vector<std::string> screens = b.terminal.screens();
  ASSERT_EQ(screens.size(), 6u);
  // The pages shown before each of the keys a, d, D, a and x. Screen 0 is what came before the
  // first page, hence the shift by one in the loop.
  const std::string pageLines[] = {"第1页，共2页", "第1页，共2页", "第2页，共2页", "第2页，共2页",
                                   "第1页，共2页"};
  for (size_t i = 1; i < screens.size(); ++i) {
    EXPECT_TRUE(screens[i].starts_with("玩家 猪八戒 的物品背包中有：\n")) << screens[i];
    EXPECT_TRUE(screens[i].ends_with(pageLines[i - 1] + "  >> D\n输入A或D左右翻页，按其他键返回…"))
        << screens[i];
  }
  // A page holds 19 entries here and 18 where the use question or a name prompt follows, so the
  // same 31 entries split differently in the tests below.
  EXPECT_EQ(listedNumbers(screens[1]), numbersFrom(1, 19));
  EXPECT_EQ(listedNumbers(screens[3]), numbersFrom(20, 31));
  EXPECT_TRUE(b.terminal.exhausted());
}

TEST(UseItem, AGrownBagIsPagedOnTheQuestionAndAnyListedNumberIsTaken) {
  // The second page, then the first entry, which that page does not show.
  Bench b("dy1\n");
  b.hero = withGrownBags();
  b.hero.mp = 10;
  // The typed number counts through the whole bag, not the page: 1 is 妙药 on the first page
  // although the second is shown. Its 300 mana is cut to the maximum of 100.
  useItem(b.console, b.hero, b.log);
  const std::vector<std::string> screens = b.terminal.screens();
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_TRUE(screens[1].starts_with("玩家 猪八戒 的物品背包中有：\n"));
  EXPECT_TRUE(screens[1].ends_with("第1页，共2页  >> D\n是否使用物品(y/n)\n"));
  EXPECT_EQ(listedNumbers(screens[1]), numbersFrom(1, 18));
  EXPECT_EQ(listedNumbers(screens[2]), numbersFrom(19, 31));
  EXPECT_TRUE(
      screens[2].ends_with("第2页，共2页  >> D\n是否使用物品(y/n)\n选择使用物品序号\n"
                           "请输入你选择的序号：妙药 增加法力：300\n使用成功\n"));
  EXPECT_EQ(b.hero.mp, 100);
  EXPECT_EQ(b.hero.itemBag.size(), 30u);
}

TEST(UseItem, OnAGrownBagAWrongNumberIsToldOnThePageShownAgainAndNLeaves) {
  // d turns to the second page, y accepts, and 32 is one past the last entry. The page must
  // survive the failure, so the list starts at 19 again, with the message above the question; n
  // then leaves the hero as he was.
  Bench b("dy32\nn");
  b.hero = withGrownBags();
  const Person before = b.hero;
  useItem(b.console, b.hero, b.log);
  const std::vector<std::string> screens = b.terminal.screens();
  ASSERT_EQ(screens.size(), 4u);
  EXPECT_TRUE(screens[3].starts_with("玩家 猪八戒 的物品背包中有：\n19."));
  EXPECT_TRUE(screens[3].ends_with(
      "第2页，共2页  >> D\n使用失败,重新选择使用物品序号\n是否使用物品(y/n)\n"));
  EXPECT_EQ(b.hero, before);
  EXPECT_TRUE(b.terminal.exhausted());
}

TEST(EquipmentPrompts, AGrownGearBagIsPagedBeforeTheNameAndItsPageStaysAbove) {
  Bench b("dk草木剑\n");
  b.hero = withGrownBags();
  wearPrompt(b.console, b.hero);
  const std::vector<std::string> screens = b.terminal.screens();
  ASSERT_EQ(screens.size(), 4u);
  EXPECT_TRUE(screens[1].ends_with("第1页，共2页  >> D\n输入A或D左右翻页，按其他键继续…"));
  EXPECT_EQ(listedNumbers(screens[1]), numbersFrom(1, 18));
  // The paging hint is the last line and has no line break after it, so cutting behind the last
  // break leaves the bare page. The piece named is one of the starting ones, not on the page
  // shown, and is found all the same.
  EXPECT_EQ(screens[3], screens[2].substr(0, screens[2].rfind('\n') + 1) +
                            "请输入你想穿戴的装备名字：\n穿戴成功!\n");
  EXPECT_EQ(listedNumbers(screens[3]), numbersFrom(19, 31));
  EXPECT_EQ(names(b.hero.worn), std::vector<std::string>{"草木剑"});
}

// --- wearing -------------------------------------------------------------------

TEST(WearGear, PutsOnThePieceAndRaisesTheMaximaNotTheGauges) {
  struct Case {
    std::string name;
    std::string message;
    int attack, defence, mhp, mmp;
    std::vector<std::string> bagAfter;
  };
  // The ring adds 10 armour, 20 maximum health and 30 maximum mana, yet the gauges stay at 50 and
  // 100, as wearing does not heal. The pieces left behind keep their order in the bag.
  const Case cases[] = {
      {"草木剑", "穿戴成功!\n", 110, 6, 50, 100, {"马宫指环", "烈焰铠", "行者棍"}},
      {"烈焰铠", "穿戴成功\n", 100, 16, 50, 100, {"马宫指环", "草木剑", "行者棍"}},
      {"马宫指环", "穿戴成功\n", 100, 16, 70, 130, {"草木剑", "烈焰铠", "行者棍"}},
  };
  for (const auto& c : cases) {
    Bench b;
    Item piece = itemNamed(b.hero.gearBag, c.name);
    wearGear(b.console, b.hero, c.name);
    EXPECT_EQ(b.output(), c.message) << c.name;
    EXPECT_EQ(b.hero.attack, c.attack) << c.name;
    EXPECT_EQ(b.hero.defence, c.defence) << c.name;
    EXPECT_EQ(b.hero.mhp, c.mhp) << c.name;
    EXPECT_EQ(b.hero.mmp, c.mmp) << c.name;
    EXPECT_EQ(b.hero.hp, 50) << c.name;
    EXPECT_EQ(b.hero.mp, 100) << c.name;
    EXPECT_EQ(names(b.hero.gearBag), c.bagAfter) << c.name;
    EXPECT_EQ(b.hero.worn, std::vector<Item>{piece}) << c.name;
  }
}

TEST(WearGear, RefusesASecondPieceOfAWornCategory) {
  Bench b;
  wearGear(b.console, b.hero, "草木剑");
  Person before = b.hero;
  // Both sticks are of one category. The refusal ends the call instead of asking for another name,
  // and the second stick stays in the bag.
  wearGear(b.console, b.hero, "行者棍");
  EXPECT_EQ(b.output(), "穿戴成功!\n已穿戴该属性的装备：error！\n");
  EXPECT_EQ(b.hero, before);
}

TEST(WearGear, AnUnknownNameIsAskedForAgainUntilAPieceIsNamed) {
  // Neither the partial 草木 nor the 金箍棒 he does not carry matches, which makes two retries. The
  // blanks around the last name are dropped when the word is read.
  Bench b("金箍棒\n  烈焰铠  \n");
  wearGear(b.console, b.hero, "草木");
  const std::string retry = "没有找到该装备!\n请重新输入（输入0返回）：";
  EXPECT_EQ(b.output(), retry + retry + "穿戴成功\n");
  EXPECT_EQ(bareNames(b.hero.worn), std::vector<std::string>{"烈焰铠"});
}

TEST(WearGear, ZeroAtTheRetryPromptGivesUp) {
  Bench b("0\n草木剑\n");
  Person before = b.hero;
  wearGear(b.console, b.hero, "x");
  EXPECT_EQ(b.output(), "没有找到该装备!\n请重新输入（输入0返回）：");
  EXPECT_EQ(b.hero, before);
  // The next word is still waiting, so giving up reads nothing beyond the 0.
  EXPECT_EQ(b.console.readWord(), "草木剑");
}

TEST(WearGear, ABagWithNothingWearableSaysSoWithoutAsking) {
  // One bag is empty; the other holds a piece with an empty category, which cannot be worn even
  // though its name is the one asked for. The unread input shows that no name was requested, since
  // none could ever end the retry loop.
  const std::vector<std::vector<Item>> bags = {{}, {Item("怪石", "", 1, 1, 1, 1)}};
  for (const auto& bag : bags) {
    Bench b("草木剑\n");
    b.hero.gearBag = bag;
    Person before = b.hero;
    wearGear(b.console, b.hero, "怪石");
    EXPECT_EQ(b.output(), "装备背包中没有可穿戴的装备！\n");
    EXPECT_EQ(b.hero, before);
    EXPECT_FALSE(b.terminal.exhausted());
  }
}

TEST(WearGear, APieceBoughtInTheShopIsWornByItsBareNameAndKeepsItsPadding) {
  Bench b;
  b.buy({10});  // 金箍棒
  Item bought = b.hero.gearBag.back();
  // The stored name carries blanks up to the shop grid's width. They are ignored in the comparison
  // but not removed, so the worn piece still equals the bought one.
  ASSERT_EQ(bought.name, "金箍棒        ");
  wearGear(b.console, b.hero, "金箍棒");
  EXPECT_EQ(b.output(), "穿戴成功!\n");
  EXPECT_EQ(b.hero.worn, std::vector<Item>{bought});
  EXPECT_EQ(b.hero.attack, 200);
  EXPECT_EQ(b.hero.gearBag.size(), 4u);
}

TEST(WearGear, TheNameMustMatchWhole) {
  Bench b("0\n");
  b.buy({10});
  wearGear(b.console, b.hero, "金箍");
  EXPECT_TRUE(b.hero.worn.empty());
}

// --- exchanging ------------------------------------------------------------------

TEST(ChangeGear, ExchangesInPlaceWithoutAWord) {
  struct Case {
    std::vector<std::string> wear;
    std::string change;
    std::vector<std::string> bagAfter, wornAfter;
  };
  // The two pieces swap slots, so neither list changes length or order. In the second case the bag
  // is 草木剑, 烈焰铠 and the sticks trade places at the front of both lists. Taking 10 attack off and
  // putting 10 on leaves the sum alone.
  const Case cases[] = {
      // the new piece last in the bag
      {{"草木剑"}, "行者棍", {"马宫指环", "烈焰铠", "草木剑"}, {"行者棍"}},
      // the new piece first in the bag, the old one first of two worn
      {{"行者棍", "马宫指环"}, "草木剑", {"行者棍", "烈焰铠"}, {"草木剑", "马宫指环"}},
      // the old piece second of two worn
      {{"烈焰铠", "草木剑"}, "行者棍", {"马宫指环", "草木剑"}, {"烈焰铠", "行者棍"}},
  };
  for (const auto& c : cases) {
    Bench b;
    for (const auto& piece : c.wear) wearGear(b.console, b.hero, piece);
    Person before = b.hero;
    std::string shown = b.output();
    changeGear(b.console, b.hero, c.change);
    EXPECT_EQ(b.output(), shown) << c.change;
    EXPECT_EQ(names(b.hero.gearBag), c.bagAfter) << c.change;
    EXPECT_EQ(names(b.hero.worn), c.wornAfter) << c.change;
    EXPECT_EQ(b.hero.attack, before.attack) << c.change;  // both sticks give 10
  }
}

TEST(ChangeGear, TakesTheOldBonusesOffAndPutsTheNewOnesOn) {
  Bench b;
  b.buy({15});  // 紫金红葫芦: 20 attack, 20 armour, 50 health, 20 mana
  // The ring brings armour to 16 and the maxima to 70 and 130. The exchange first takes that back
  // to 6, 50 and 100, then adds the new piece: 26, 100 and 120. Health set to 70 is not touched.
  wearGear(b.console, b.hero, "马宫指环");
  b.hero.hp = 70;
  changeGear(b.console, b.hero, "紫金红葫芦");
  EXPECT_EQ(b.hero.attack, 120);
  EXPECT_EQ(b.hero.defence, 26);
  EXPECT_EQ(b.hero.mhp, 100);
  EXPECT_EQ(b.hero.mmp, 120);
  EXPECT_EQ(b.hero.hp, 70);
  EXPECT_EQ(b.hero.mp, 100);
  EXPECT_EQ(names(b.hero.worn), std::vector<std::string>{"紫金红葫芦    "});
  EXPECT_EQ(b.hero.gearBag.back().name, "马宫指环");
}

TEST(ChangeGear, LoweringTheMaximumLeavesHealthAboveIt) {
  Bench b;
  b.buy({15});
  wearGear(b.console, b.hero, "紫金红葫芦");
  // Health is filled to 100 under the new maximum, and the exchange then lowers that maximum to 70
  // without cutting health. ConsumeItem's case of 60 health with a maximum of 50 starts from such
  // a state.
  b.hero.restore();
  changeGear(b.console, b.hero, "马宫指环");
  EXPECT_EQ(b.hero.mhp, 70);
  EXPECT_EQ(b.hero.hp, 100);
}

const std::string kNotWorn =
    "未穿戴该类型装备，请重新更改，或进入穿戴页面进行穿戴！！！\n1.重新更改  2.选择穿戴\n";

TEST(ChangeGear, WhenNothingOfTheKindIsWornOffersToTryAgainOrToWear) {
  struct Case {
    std::string name;
    std::string input;
    std::string output;
    std::vector<std::string> wornAfter;
  };
  // 2 hands the same name on to wearing, 1 asks for another name, and other numbers leave. In "1
  // 行者棍" the number takes only its own part of the line, so the name behind it answers the next
  // prompt. In "abc 2" the whole line is dropped, so the 2 does not count as a choice.
  const Case cases[] = {
      {"烈焰铠", "2\n", kNotWorn + "穿戴成功\n", {"草木剑", "烈焰铠"}},
      {"烈焰铠", "1\n行者棍\n", kNotWorn + "请输入正确装备名称：", {"行者棍"}},
      {"无名",
       "1\n无名\n1 行者棍\n",
       kNotWorn + "请输入正确装备名称：" + kNotWorn + "请输入正确装备名称：",
       {"行者棍"}},
      {"烈焰铠", "3\n", kNotWorn, {"草木剑"}},
      {"烈焰铠", "0\n", kNotWorn, {"草木剑"}},
      {"烈焰铠", "abc 2\n", kNotWorn, {"草木剑"}},
      // a name that is not carried, then wearing it: the wear prompt's retry
      {"无名", "2\n0\n", kNotWorn + "没有找到该装备!\n请重新输入（输入0返回）：", {"草木剑"}},
  };
  for (const auto& c : cases) {
    Bench b(c.input);
    wearGear(b.console, b.hero, "草木剑");
    std::string shown = b.output();
    changeGear(b.console, b.hero, c.name);
    EXPECT_EQ(b.output(), shown + c.output) << c.input;
    EXPECT_EQ(names(b.hero.worn), c.wornAfter) << c.input;
    EXPECT_TRUE(b.terminal.exhausted()) << c.input;
  }
}

TEST(ChangeGear, InputThatIsNoNumberIsDroppedSoTheNextReadStartsAfresh) {
  // No piece is worn, so the choice is asked for at once. If only abc were dropped, the next read
  // would find the 2 instead of next.
  Bench b("abc 2\nnext\n");
  changeGear(b.console, b.hero, "草木剑");
  EXPECT_EQ(b.console.readWord(), "next");
}

TEST(ChangeGear, APieceBoughtInTheShopIsExchangedByItsBareName) {
  Bench b;
  b.buy({10});  // 金箍棒, 100 attack
  // Attack goes from 100 to 110 with the stick, back to 100 as it comes off, and to 200 with the
  // new piece. The stick takes over the last slot, where the bought piece lay.
  wearGear(b.console, b.hero, "草木剑");
  changeGear(b.console, b.hero, "金箍棒");
  EXPECT_EQ(b.hero.attack, 200);
  EXPECT_EQ(names(b.hero.worn), std::vector<std::string>{"金箍棒        "});
  EXPECT_EQ(names(b.hero.gearBag),
            (std::vector<std::string>{"马宫指环", "烈焰铠", "行者棍", "草木剑"}));
}

// --- the prompts of the equipment menu --------------------------------------------

TEST(EquipmentPrompts, WearListsTheGearBagAndAsksForAName) {
  Bench b("草木剑\n");
  Person before = b.hero;
  wearPrompt(b.console, b.hero);
  EXPECT_EQ(b.output(), showGearBag(before) + "请输入你想穿戴的装备名字：\n穿戴成功!\n");
}

TEST(EquipmentPrompts, ChangeShowsTheNewStatsBelowWhatIsOnTheScreen) {
  Bench b("金箍棒\n");
  b.buy({10});
  wearGear(b.console, b.hero, "草木剑");
  Person before = b.hero;
  std::string shown = b.output();
  // The list shows the bag as it was before the exchange, but the status must show the stats after
  // it, so one is built from the copy and the other from the hero.
  changePrompt(b.console, b.hero, '2');
  EXPECT_EQ(b.output(),
            shown + showGearBag(before) + "请选择你想使用的装备名称：\n" + showStatus(b.hero, '2'));
  EXPECT_EQ(b.hero.attack, 200);
}

TEST(EquipmentMenu, WearAndChangeEachPauseThenReturnToTheCharacterMenu) {
  // A new game with 猪八戒: character menu, equipment, wear; then change.
  GameHarness h("1 d 121草木剑\nk22行者棍\nk");
  // The second round starts with 22 and not 122: after the first pause the character menu is
  // already open, so its 2 for equipment is the next key.
  h.run();
  const Person& hero = h.game.player;
  EXPECT_EQ(names(hero.worn), std::vector<std::string>{"行者棍"});
  EXPECT_EQ(names(hero.gearBag), (std::vector<std::string>{"马宫指环", "烈焰铠", "草木剑"}));
  Person beforeChange = hero;
  // The list was drawn before the exchange, when slot 2 still held 行者棍. Putting it back rebuilds
  // that bag. The status above the list is built from the final hero, which fits because both
  // sticks give 10 attack.
  beforeChange.gearBag[2] = itemNamed(createHero('2').gearBag, "行者棍");
  auto screens = h.terminal.screens();
  // Guards the size() - 2 below, which would wrap round to a huge index with fewer than two
  // screens.
  ASSERT_GE(screens.size(), 3u);
  EXPECT_EQ(screens[screens.size() - 2], showStatus(hero, '2') + showGearBag(beforeChange) +
                                             "请选择你想使用的装备名称：\n" +
                                             showStatus(hero, '2') + "\n按下任意键返回…\n");
  EXPECT_EQ(h.terminal.lastScreen(), showStatus(hero, '2') + "1.技能  2.装备  0.返回");
}

}  // namespace
