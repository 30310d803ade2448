#include "console/tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/colour_pieces.h"
#include "text/width.h"

namespace {

// A number cell of the skill table: three blanks, the number, then two
// blanks more below ten, one more below a hundred, none from a hundred up.
TEST(SkillTable, PadsANumberCellByItsDigits) {
  // A cell is eight columns for one to three digits. 1000 and -5 come to nine: the first has four
  // digits, the second is padded as a number below ten although its sign takes a column.
  const std::vector<std::pair<int, std::string>> cases = {
      {999, "   999  "}, {100, "   100  "}, {1000, "   1000  "}, {99, "   99   "},
      {10, "   10   "},  {9, "   9    "},   {0, "   0    "},     {-5, "   -5    "},
  };
  for (const auto& [n, cell] : cases) {
    Person person;
    person.setSkill(Skill("回复", 0, 0, n, 0), 0);
    const std::vector<std::string> lines = splitLines(showSkills(person));
    // Stops here if the table is too short, so that lines[3] is never read out of range.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[3], "│ 1. │回复│" + cell + "│   0    │") << n;
  }
}

TEST(ShopPadding, FillsANumberOfUpToThreeDigitsToEightColumns) {
  // -1 falls below ten and gets seven blanks, so its cell comes to nine columns, not eight.
  const std::vector<std::pair<int, size_t>> cases = {
      {0, 7}, {9, 7}, {-1, 7}, {10, 6}, {50, 6}, {99, 6}, {100, 5}, {999, 5},
  };
  for (const auto& [n, blanks] : cases) EXPECT_EQ(shopPadding(n), std::string(blanks, ' ')) << n;
}

Person monkeyLike() {
  return Person("孙悟空", 50, 50, 60, 100, 100, 100, 1, 0, 10000,
                Skill("火眼金睛    ", 0, 1, 10, 10), Skill("七十二变    ", 10, 1, 0, 10),
                Skill("凌霄齐天断  ", 0, 1, 999, 10));
}

TEST(SkillTable, ListsTheThreeSkillsWithDamageAndCost) {
  std::string expected =
      "┌──┬──────┬────┬────┐\n"
      "│序号│  技能名称  │技能伤害│消耗法力│\n"
      "├──┼──────┼────┼────┤\n"
      "│ 1. │火眼金睛    │   10   │   10   │\n"
      "├──┼──────┼────┼────┤\n"
      "│ 2. │七十二变    │   0    │   10   │\n"
      "├──┼──────┼────┼────┤\n"
      "│ 3. │凌霄齐天断  │   999  │   10   │\n"
      "└──┴──────┴────┴────┘\n";
  EXPECT_EQ(showSkills(monkeyLike()), expected);
  for (const std::string& line : splitLines(expected)) EXPECT_EQ(gbkWidth(line), 42) << line;
}

TEST(SkillTable, AShortNameShiftsTheRestOfItsRowLeft) {
  Person person = monkeyLike();
  person.setSkill(Skill("回复", 50, 0, 0, 10), 1);
  std::vector<std::string> lines = splitLines(showSkills(person));
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[5], "│ 2. │回复│   0    │   10   │");
}

}  // namespace
