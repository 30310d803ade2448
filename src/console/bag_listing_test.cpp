#include "console/bag_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "support/scripted_terminal.h"

namespace {

Person monkeyLike() {
  return Person("孙悟空", 50, 50, 60, 100, 100, 100, 1, 0, 10000,
                Skill("火眼金睛    ", 0, 1, 10, 10), Skill("七十二变    ", 10, 1, 0, 10),
                Skill("凌霄齐天断  ", 0, 1, 999, 10));
}

Person withBags() {
  Person person = monkeyLike();
  person.addItem(Item("妙药", "物品", 0, 0, 0, 300, 9, 150));
  person.addItem(Item("还魂丹", "物品", 0, 0, 50, 0, 3, 50));
  person.addGear(Item("马宫指环", "饰品", 0, 10, 20, 30));
  person.addGear(Item("草木剑", "武器", 10, 0, 0, 0, 2, 100));
  return person;
}

TEST(BagListing, NumbersItemsWithAFullStopAndGearWithAFullStopAndABlank) {
  EXPECT_EQ(showItemBag(withBags()),
            "玩家 孙悟空 的物品背包中有：\n"
            "1.妙药 增加法力：300\n"
            "2.还魂丹 增加血量：50\n");
  EXPECT_EQ(showGearBag(withBags()),
            "玩家 孙悟空 的装备背包中有以下物品：\n"
            "1. 马宫指环 增加血量：20\n"
            "2. 草木剑 增加攻击：10\n");
}

TEST(BagListing, AnEmptyBagShowsTheHeadingAlone) {
  EXPECT_EQ(showItemBag(monkeyLike()), "玩家 孙悟空 的物品背包中有：\n");
  EXPECT_EQ(showGearBag(monkeyLike()), "玩家 孙悟空 的装备背包中有以下物品：\n");
}

// Keeps where each picture came from, as a terminal that keeps pictures would.
class PictureTerminal : public ScriptedTerminal {
 public:
  void writePicture(std::string_view text) override {
    pictures.push_back(text.data());
    write(text);
  }
  std::vector<const char*> pictures;
};

Item numbered(int n) {
  return Item("药" + std::to_string(n), "物品", 0, 0, static_cast<int16_t>(n), 0);
}

TEST(BagListing, AKeptListingPrintsWhatAFreshOneWouldThroughEveryChangeOfTheBag) {
  constexpr int kBlock = static_cast<int>(BagListing::kItemsPerBlock);
  Person person = withBags();
  PictureTerminal terminal;
  Console console(terminal);
  auto check = [&](const char* change) {
    size_t start = terminal.output().size();
    printItemBag(console, person);
    printGearBag(console, person);
    EXPECT_EQ(terminal.output().substr(start), showItemBag(person) + showGearBag(person)) << change;
  };
  check("first showing");
  check("nothing changed");
  for (int n = 0; n < 2 * kBlock + 3; ++n) person.addItem(numbered(n));
  check("grown past two blocks");
  person.itemBag.erase(person.itemBag.begin());
  check("the first item used: every number after it moves");
  person.itemBag[kBlock + 5].addHP = 999;
  check("an item of the second block changed");
  person.itemBag[kBlock - 1].name = "仙丹";
  check("the last item of the first block changed");
  // Names of each length the listing compares in its own way, changed in
  // their middle or in their last byte only (丹 and 为 differ in their third).
  for (auto [before, after] :
       {std::pair{"还魂丹", "还灵丹"}, std::pair{"法力药丹", "法力药为"}, std::pair{"灵丹", "灵为"},
        std::pair{"a还魂丹b", "a还灵丹b"}, std::pair{"火云金丹灵芝", "火云银丹灵芝"},
        std::pair{"abc", "abd"}}) {
    person.itemBag[3].name = before;
    check(before);
    person.itemBag[3].name = after;
    check(after);
  }
  person.itemBag.resize(kBlock);
  check("shrunk to one full block");
  person.name = "猪八戒";
  check("another name in the heading");
  person.gearBag.clear();
  person.itemBag.clear();
  check("both bags emptied");
}

TEST(BagListing, AnUnchangedBagIsHandedOverAgainFromTheSameMemory) {
  Person person = monkeyLike();
  for (int n = 0; n < 3 * static_cast<int>(BagListing::kItemsPerBlock); ++n) {
    person.addItem(numbered(n));
  }
  PictureTerminal terminal;
  Console console(terminal);
  printItemBag(console, person);
  std::vector<const char*> first = terminal.pictures;
  ASSERT_EQ(first.size(), 3u);
  terminal.pictures.clear();
  printItemBag(console, person);
  EXPECT_EQ(terminal.pictures, first);
}

}  // namespace
