/*
 * Checks the gauges and the whole status panel against text put together here. The gauge cases
 * cover rounding, overfull values and maxima of zero or less. The panel cases take the portrait
 * from drawPortrait, so they test its place and variant and not its contents.
 */
#include "console/status_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/portraits.h"
#include "support/colour_pieces.h"
#include "text/width.h"

namespace {

std::string red(std::string_view t) { return "\x1b[0;31m" + std::string(t) + "\x1b[0m"; }
std::string blue(std::string_view t) { return "\x1b[0;34m" + std::string(t) + "\x1b[0m"; }
std::string blocks(int n) {
  std::string run;
  for (int i = 0; i < n; ++i) run += "▉";
  return run;
}

struct GaugeCase {
  int value;
  int max;
  std::string between;  // what stands between the label and the ten blanks
};

TEST(Gauge, FillsOneBlockPerTenPercentWithATipForTheUnits) {
  // 37 of 50 is 74 percent: seven blocks, the tip for 4, and two blanks for the missing blocks. At
  // 100 percent and above the ten blocks leave no tip cell. Negative values and maxima of zero or
  // less draw an empty bar, though the numbers behind it are printed unchanged.
  const std::vector<GaugeCase> cases = {
      {0, 50, red("") + red("  ") + std::string(9, ' ')},
      {9, 100, red("") + red("▊") + std::string(9, ' ')},
      {37, 50, red(blocks(7)) + red("▍") + "  "},
      {45, 50, red(blocks(9)) + red("  ")},
      {50, 50, red(blocks(10))},
      {105, 100, red(blocks(10))},
      {109, 100, red(blocks(10))},
      {150, 100, red(blocks(10))},
      {-5, 50, red("") + red("  ") + std::string(9, ' ')},
      {10, 0, red("") + red("  ") + std::string(9, ' ')},
      {10, -4, red("") + red("  ") + std::string(9, ' ')},
  };
  for (const GaugeCase& c : cases) {
    EXPECT_EQ(hpGauge(c.value, c.max), "HP:" + c.between + "          " + std::to_string(c.value) +
                                           "/" + std::to_string(c.max) + "\n")
        << c.value << "/" << c.max;
  }
}

TEST(Gauge, TipCellsFollowTheUnitsOfThePercentage) {
  const std::vector<std::string> tips = {"  ", "▏", "▎", "▍", "▍", "▌", "▌", "▋", "▋", "▊"};
  // With a maximum of 100 the value is the percentage, so 30 to 39 keep three blocks and step
  // through the ten tips.
  for (int units = 0; units <= 9; ++units) {
    EXPECT_EQ(mpGauge(30 + units, 100), "MP:" + blue(blocks(3)) + blue(tips[units]) +
                                            std::string(6, ' ') + "          " +
                                            std::to_string(30 + units) + "/100\n");
  }
}

// Health of 37/50 repeats a gauge case above, and the skill names are padded to 12 columns, the
// width the box is drawn for.
Person pigLike() {
  Person person("猪八戒", 37, 50, 6, 100, 100, 100, 1, 24, 10000,
                Skill("巨岩破      ", 0, 1, 10, 10), Skill("战意怒吼    ", 10, 1, 0, 10),
                Skill("土魔刺      ", 0, 1, 200, 10));
  return person;
}

TEST(StatusPanel, ShowsHeadingGaugesPortraitAndSkillBox) {
  std::string expected = "【猪八戒】LV.1 (EXP:24/25)         金币：10000   攻击力：100  护甲：6\n";
  expected += "HP:" + red(blocks(7)) + red("▍") + "  " + "          37/50\n";
  expected += "MP:" + blue(blocks(10)) + "          100/100\n";
  expected += drawPortrait('2', true);
  expected += "┌───────┬───────┬───────┐\n";
  expected += "│1.巨岩破      │2.战意怒吼    │3.土魔刺      │\n";
  expected += "└───────┴───────┴───────┘\n";
  EXPECT_EQ(showStatus(pigLike(), '2'), expected);
}

TEST(StatusPanel, SkillBoxLinesAreFiftyColumnsForTwelveColumnNames) {
  std::vector<std::string> lines = splitLines(showStatus(pigLike(), '2'));
  ASSERT_EQ(lines.size(), 3u + kPortraitRows + 3u);
  // Four double-width borders make 8 columns, and three cells of 14 (a two-column number and a
  // 12-column name) make 42.
  for (size_t i = lines.size() - 3; i < lines.size(); ++i) EXPECT_EQ(gbkWidth(lines[i]), 50);
}

TEST(StatusPanel, UsesThePanelPortraitAndLeavesItOutForAnUnknownKey) {
  // Only hero '3' has different panel and carousel portraits; with another key the second check
  // could not hold.
  std::string sandy = showStatus(pigLike(), '3');
  EXPECT_NE(sandy.find(drawPortrait('3', true)), std::string::npos);
  EXPECT_EQ(sandy.find(drawPortrait('3', false)), std::string::npos);
  std::vector<std::string> lines = splitLines(showStatus(pigLike(), '0'));
  // Without a portrait, the heading, two gauges and three box lines remain, so the box starts at
  // index 3.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[3], "┌───────┬───────┬───────┐");
}

}  // namespace
