#include "console/title_banner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/colour_pieces.h"
#include "text/width.h"

namespace {

// Each line of the title is its own bright-yellow piece, line break inside.
std::vector<std::string> titleLines() {
  std::vector<std::string> lines;
  for (const ColourPiece& piece : colourPieces(showTitle())) {
    EXPECT_EQ(piece.code, "1;33") << piece.text;
    EXPECT_TRUE(piece.text.ends_with('\n')) << piece.text;
    EXPECT_EQ(std::count(piece.text.begin(), piece.text.end(), '\n'), 1) << piece.text;
    lines.push_back(piece.text.substr(0, piece.text.size() - 1));
  }
  return lines;
}

TEST(Title, IsSevenBannerRowsAndASixLineBox) { EXPECT_EQ(titleLines().size(), 7u + 6u); }

TEST(Title, BannerRowsAreSixtyFourColumnsOfZerosAndBlanksWithChevronsAtTheSides) {
  std::vector<std::string> lines = titleLines();
  ASSERT_GE(lines.size(), 7u);
  // Where the "000" of each chevron starts, rows 3 to 7; 0 for none.
  const std::vector<size_t> left = {0, 0, 2, 4, 7, 6, 4};
  const std::vector<size_t> right = {0, 0, 62, 60, 57, 58, 60};
  for (size_t row = 0; row < 7; ++row) {
    const std::string& line = lines[row];
    // Banner rows are plain ASCII, so bytes equal columns and the substr calls below can use
    // column numbers.
    ASSERT_EQ(line.size(), 64u) << row + 1;
    EXPECT_EQ(line.find_first_not_of("0 "), std::string::npos) << row + 1;
    // Columns count from 1: `first` is where the eleven-column window begins, `start` where its
    // zeros do. For row 3 on the right, 62 - 54 = 8 puts "000" at the very end of the window.
    auto chevron = [&](size_t first, size_t start) {
      std::string expected(11, ' ');
      if (start != 0) expected.replace(start - first, 3, "000");
      return line.substr(first - 1, 11) == expected;
    };
    EXPECT_TRUE(chevron(1, left[row])) << row + 1;
    EXPECT_TRUE(chevron(54, right[row])) << row + 1;
    EXPECT_EQ(line[11], ' ');
    // Columns 13 to 53, between the two windows, must hold some of the lettering.
    EXPECT_NE(line.substr(12, 41).find('0'), std::string::npos) << row + 1;
  }
}

TEST(Title, BoxIsSixtySixColumnsWithTheFourEntries) {
  std::vector<std::string> lines = titleLines();
  ASSERT_EQ(lines.size(), 13u);
  std::string rule;
  for (int i = 0; i < 31; ++i) rule += "━";
  EXPECT_EQ(lines[7], "┏" + rule + "┓");
  EXPECT_EQ(lines[12], "┗" + rule + "┛");
  EXPECT_EQ(lines[8], "┃●文字版《苍岚问渡奇谭》" + std::string(38, ' ') + "┃");
  EXPECT_EQ(lines[9], "┃●游戏介绍：一个简单的文字RPG。  \u3000" + std::string(27, ' ') + "┃");
  EXPECT_EQ(lines[10], "┃●版本：2.3" + std::string(51, ' ') + "┃");
  EXPECT_EQ(lines[11], "┃●推荐字体：黑体" + std::string(46, ' ') + "┃");
  // 62 columns inside and two for each bar make 66.
  for (size_t i = 7; i < lines.size(); ++i) EXPECT_EQ(gbkWidth(lines[i]), 66) << lines[i];
}

}  // namespace
