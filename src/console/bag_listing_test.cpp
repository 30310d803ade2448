/*
 * Compares bag listings and their pages with the exact text expected, then checks the page
 * arithmetic at its edges. Small builders make a hero with empty bags, with two entries in each,
 * or with as many as asked for. The paging tests tie the row counts to the window's height, so a
 * listing that fits must equal the unpaged one and a longer one must fill the window.
 */
#include "console/bag_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/screen_size.h"
#include "support/screen_extent.h"

namespace {

// Both bags start empty; of the rest, the listings show the name alone.
Person monkeyLike() {
  return Person("孙悟空", 50, 50, 60, 100, 100, 100, 1, 0, 10000,
                Skill("火眼金睛    ", 0, 1, 10, 10), Skill("七十二变    ", 10, 1, 0, 10),
                Skill("凌霄齐天断  ", 0, 1, 999, 10));
}

// Entries are numbered in the order they are added here, each bag from 1.
Person withBags() {
  Person person = monkeyLike();
  person.addItem(Item("妙药", "物品", 0, 0, 0, 300, 9, 150));
  person.addItem(Item("还魂丹", "物品", 0, 0, 50, 0, 3, 50));
  person.addGear(Item("马宫指环", "饰品", 0, 10, 20, 30));
  person.addGear(Item("草木剑", "武器", 10, 0, 0, 0, 2, 100));
  return person;
}

TEST(BagListings, NumbersItemsWithAFullStopAndGearWithAFullStopAndABlank) {
  EXPECT_EQ(showItemBag(withBags()),
            "玩家 孙悟空 的物品背包中有：\n"
            "1.妙药 增加法力：300\n"
            "2.还魂丹 增加血量：50\n");
  EXPECT_EQ(showGearBag(withBags()),
            "玩家 孙悟空 的装备背包中有以下物品：\n"
            "1. 马宫指环 增加血量：20\n"
            "2. 草木剑 增加攻击：10\n");
}

// The heading brings its own line break, so no entries means exactly one line.
TEST(BagListings, AnEmptyBagShowsTheHeadingAlone) {
  EXPECT_EQ(showItemBag(monkeyLike()), "玩家 孙悟空 的物品背包中有：\n");
  EXPECT_EQ(showGearBag(monkeyLike()), "玩家 孙悟空 的装备背包中有以下物品：\n");
}

// Entry n carries the value n, so a line whose number and item do not belong together shows up.
// Both bags get the same count.
Person carrying(size_t entries) {
  Person person = monkeyLike();
  for (size_t i = 0; i < entries; ++i) {
    person.addItem(Item("还魂丹", "物品", 0, 0, static_cast<int16_t>(i + 1), 0));
    person.addGear(Item("草木剑", "武器", static_cast<int16_t>(i + 1), 0, 0, 0));
  }
  return person;
}

TEST(BagPages, AListingThatFitsWithTheRowsKeptBelowIsOnePageAndTheListingItself) {
  for (int rowsBelow : {0, 3, 4}) {
    // The heading, the entries and the rows below fill the window exactly.
    const size_t fitting = static_cast<size_t>(kScreenRows - 1 - rowsBelow);
    for (size_t entries : {size_t{0}, size_t{1}, fitting}) {
      const Person person = carrying(entries);
      EXPECT_EQ(bagPageCount(entries, rowsBelow), 1) << rowsBelow << ' ' << entries;
      EXPECT_EQ(itemBagPage(person, 1, rowsBelow), showItemBag(person));
      EXPECT_EQ(gearBagPage(person, 1, rowsBelow), showGearBag(person));
    }
    // One entry more than fits must start a second page.
    EXPECT_EQ(bagPageCount(fitting + 1, rowsBelow), 2) << rowsBelow;
  }
}

TEST(BagPages, ALongerBagIsCutIntoPagesThatFillTheWindowNumberedInTheWholeBag) {
  // Kept below: the return pause's three rows. A page then holds 19 entries.
  const Person person = carrying(31);
  // A page gives one row to the heading and one to the page line: 24 - 2 - 3 = 19. For 31 entries
  // that is (31 + 18) / 19 = 2 pages, the second starting at number 20.
  ASSERT_EQ(bagPageCount(31, 3), 2);
  std::string first = "玩家 孙悟空 的物品背包中有：\n";
  for (int n = 1; n <= 19; ++n)
    first += std::to_string(n) + ".还魂丹 增加血量：" + std::to_string(n) + "\n";
  first += "                         A <<  第1页，共2页  >> D\n";
  EXPECT_EQ(itemBagPage(person, 1, 3), first);
  // Heading, 19 entries and page line make 21 rows, and the last line break opens a 22nd, which is
  // the first of the three kept below; hence the 1 taken off.
  EXPECT_EQ(screenExtent(first).rows + 3 - 1, kScreenRows);  // the last row is the one below
  std::string second = "玩家 孙悟空 的装备背包中有以下物品：\n";
  for (int n = 20; n <= 31; ++n)
    second += std::to_string(n) + ". 草木剑 增加攻击：" + std::to_string(n) + "\n";
  second += "                         A <<  第2页，共2页  >> D\n";
  EXPECT_EQ(gearBagPage(person, 2, 3), second);
  EXPECT_EQ(gearBagPage(person, 3, 3), second);  // past the last page: the last
}

TEST(BagPages, EveryEntryIsOnExactlyOnePageAndNoPageIsEmpty) {
  // 20 fit whole; past them a page holds 19, and two pages whole make no third.
  const struct {
    size_t entries;
    // 38 is exactly two pages of 19, so 39 needs a third. 300 fills 15 pages and leaves 15 entries
    // for the 16th.
    int pages;
  } cases[] = {{20, 1}, {21, 2}, {38, 2}, {39, 3}, {300, 16}};
  for (const auto [entries, pages] : cases) {
    const Person person = carrying(entries);
    std::string all;
    const int count = bagPageCount(entries, 3);
    EXPECT_EQ(count, pages) << entries;
    for (int page = 1; page <= count; ++page) all += itemBagPage(person, page, 3);
    for (size_t n = 1; n <= entries; ++n) {
      // The line break in front keeps "1." from matching inside "21."; the heading ensures there
      // is one before a page's first entry.
      const std::string line = "\n" + std::to_string(n) + ".还魂丹 ";
      const size_t at = all.find(line);
      EXPECT_NE(at, std::string::npos) << entries << ' ' << n;
      // A second search from just past the first match finds an entry repeated on another page.
      EXPECT_EQ(all.find(line, at + 1), std::string::npos) << entries << ' ' << n;
    }
  }
}

}  // namespace
