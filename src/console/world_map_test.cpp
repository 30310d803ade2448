/*
 * Checks drawMap on a small hand-made map and the text of destinationList. The helpers cyan,
 * yellow and framed spell out the expected escape codes and frame, so each case can state a full
 * picture piece by piece. Rows that the place has no label on are compared with their plain cyan
 * form.
 */
#include "console/world_map.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/colour_pieces.h"

namespace {

// A small map: a label at the start of a row, one at its end, a two-line
// label, and one right after the dash.
constexpr std::array<std::string_view, 3> kRows = {
    "甲--乙  ",
    " |  丙—丁  ",
    " 甲洞     ",
};
// 甲山 has labels on two rows, as a two-line name does. The text of 乙 includes its two trailing
// blanks, so they are lit with it and no cyan piece follows. 丁 is the one shifted label.
constexpr std::array kLabels = {
    MapLabel{.place = "甲山", .row = 0, .text = "甲"},
    MapLabel{.place = "甲山", .row = 2, .text = "甲洞"},
    MapLabel{.place = "乙", .row = 0, .text = "乙  "},
    MapLabel{.place = "丙", .row = 1, .text = "丙"},
    MapLabel{.place = "丁", .row = 1, .text = "丁", .shifted = true},
};
// Holds views of kRows and kLabels, which therefore have to outlive it.
constexpr MapArt kMap = {.top = "上", .bottom = "下", .rows = kRows, .labels = kLabels};

std::string cyan(std::string_view text) { return "\x1b[0;36m" + std::string(text) + "\x1b[0m"; }
std::string yellow(std::string_view text) { return "\x1b[1;33m" + std::string(text) + "\x1b[0m"; }
std::string framed(const std::string& interior) { return "      ║" + interior + "║\n"; }

TEST(DrawMap, PicksOutTheCurrentPlacesLabelsAndLeavesOutEmptyPieces) {
  struct Case {
    std::string_view place;
    std::string expected;
  };
  const std::string plainRow0 = framed(cyan(kRows[0]));
  const std::string plainRow1 = framed(cyan(kRows[1]));
  const std::string plainRow2 = framed(cyan(kRows[2]));
  const Case cases[] = {
      {"甲山", "上\n" + framed(yellow("甲") + cyan("--乙  ")) + plainRow1 +
                   framed(cyan(" ") + yellow("甲洞") + cyan("     ")) + "下\n"},
      {"乙", "上\n" + framed(cyan("甲--") + yellow("乙  ")) + plainRow1 + plainRow2 + "下\n"},
      {"丙", "上\n" + plainRow0 + framed(cyan(" |  ") + yellow("丙") + cyan("—丁  ")) + plainRow2 +
                 "下\n"},
      // After the dash the label takes one blank before it from the blanks after it.
      {"丁", "上\n" + plainRow0 + framed(cyan(" |  丙—") + yellow(" 丁 ")) + plainRow2 + "下\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(drawMap(kMap, c.place), c.expected) << c.place;
}

TEST(DrawMap, DrawsNothingForANameWithoutALabel) {
  // Places match by their whole name: "甲" is the text of a label but not a place, and "甲山 " fails
  // on its last blank.
  for (std::string_view name : {"", "甲", "戊", "甲山 "})
    EXPECT_EQ(drawMap(kMap, name), "") << name;
}

TEST(DestinationList, NumbersThePlacesFromOneAndEndsWithTheWayBack) {
  EXPECT_EQ(destinationList({"甲", "乙"}),
            "可前往的地点：\x1b[0;32m1.\x1b[0m甲 \x1b[0;32m2.\x1b[0m乙 "
            "\x1b[0;31m0.\x1b[0m返回上级菜单\n请输入你想前往的地点序号：");
  // With no places the way back and the prompt still appear.
  EXPECT_EQ(destinationList({}),
            "可前往的地点：\x1b[0;31m0.\x1b[0m返回上级菜单\n请输入你想前往的地点序号：");
}

}  // namespace
