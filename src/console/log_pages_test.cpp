/*
 * Checks how fight log lines become pages of equal height, by splitting the returned text back
 * into rows and measuring them. rowsOf does the splitting, and numbered makes short lines that
 * carry their own position, so a test can tell which line landed where. The page height is
 * measured from a one-line log instead of being written down here; the last test alone ties a
 * whole screen to the window's size.
 */
#include "console/log_pages.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "console/colour.h"
#include "console/screen_size.h"
#include "support/screen_extent.h"
#include "text/width.h"

namespace {

// Text after the last line break is not returned, so a page's last row counts only if it ends in
// one. An empty row comes back as an empty string.
std::vector<std::string> rowsOf(std::string_view page) {
  std::vector<std::string> rows;
  for (size_t end; (end = page.find('\n')) != std::string_view::npos; page.remove_prefix(end + 1)) {
    rows.emplace_back(page.substr(0, end));
  }
  return rows;
}

std::deque<std::string> numbered(int count) {
  std::deque<std::string> lines;
  for (int n = 1; n <= count; ++n) lines.push_back("第" + std::to_string(n) + "件事");
  return lines;
}

TEST(FightLogPages, AnEmptyLogIsOnePageThatSaysSo) {
  std::vector<std::string> pages = fightLogPages({});
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(rowsOf(pages[0]).front(), "还没有任何战斗记录。");
}

TEST(FightLogPages, ALineWiderThanTheWindowGoesOnIndentedOnTheNextRows) {
  struct Case {
    std::string line;
    std::vector<int> widths;  // of its rows
  };
  const Case cases[] = {
      {std::string(119, 'a'), {119}},
      {std::string(120, 'a'), {119, 3}},  // the indent and the last letter
      {std::string(118, 'a') + "战", {118, 4}},
      {std::string(117, 'a') + "战", {119}},
      {[] {
         // The window has an odd 119 columns and each 战 takes two: 59 of them fill 118, the next
         // 58 make 116 and the indent 118, and the last 13 make 26 and the indent 28.
         std::string wide;
         for (int n = 0; n < 130; ++n) wide += "战";
         return wide;
       }(),
       {118, 118, 28}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> rows = rowsOf(fightLogPages({c.line})[0]);
    std::vector<int> widths;
    for (const std::string& row : rows) {
      // The empty rows that fill up the page are not part of the wrapped line.
      if (!row.empty()) widths.push_back(gbkWidth(row));
    }
    EXPECT_EQ(widths, c.widths) << c.line;
    for (size_t r = 1; r < c.widths.size(); ++r) EXPECT_TRUE(rows[r].starts_with("  ")) << c.line;
  }
}

TEST(FightLogPages, AFullPageIsOnePageAndOneLineMoreStartsAnother) {
  // Every page has the same rows, however few lines it holds.
  const size_t perPage = rowsOf(fightLogPages(numbered(1))[0]).size();
  ASSERT_GT(perPage, 10u);
  struct Case {
    size_t lines, pages;
  };
  const Case cases[] = {{perPage - 1, 1}, {perPage, 1}, {perPage + 1, 2}, {3 * perPage, 3}};
  for (const Case& c : cases) {
    std::vector<std::string> pages = fightLogPages(numbered(static_cast<int>(c.lines)));
    EXPECT_EQ(pages.size(), c.pages) << c.lines;
    std::vector<std::string> shown;
    for (const std::string& page : pages) {
      std::vector<std::string> rows = rowsOf(page);
      EXPECT_EQ(rows.size(), perPage) << c.lines;
      for (const std::string& row : rows) {
        // Leaving out the filler loses nothing, because numbered never makes an empty line.
        if (!row.empty()) shown.push_back(row);
      }
    }
    std::deque<std::string> lines = numbered(static_cast<int>(c.lines));
    EXPECT_EQ(shown, std::vector<std::string>(lines.begin(), lines.end())) << c.lines;
  }
}

TEST(FightLogPages, AreCutFromTheNewestEndSoThePageTheLogOpensOnIsFull) {
  const size_t perPage = rowsOf(fightLogPages(numbered(1))[0]).size();
  struct Case {
    size_t lines, oldestPageLines;
  };
  const Case cases[] = {{perPage + 1, 1}, {2 * perPage - 1, perPage - 1}, {2 * perPage, perPage}};
  for (const Case& c : cases) {
    std::vector<std::string> pages = fightLogPages(numbered(static_cast<int>(c.lines)));
    ASSERT_EQ(pages.size(), 2u) << c.lines;
    std::vector<std::string> newest = rowsOf(pages.back());
    EXPECT_EQ(newest.front(), "第" + std::to_string(c.lines - perPage + 1) + "件事") << c.lines;
    EXPECT_EQ(newest.back(), "第" + std::to_string(c.lines) + "件事") << c.lines;
    std::vector<std::string> oldest = rowsOf(pages.front());
    EXPECT_EQ(std::count(oldest.begin(), oldest.end(), ""), perPage - c.oldestPageLines) << c.lines;
    EXPECT_EQ(oldest.front(), "第1件事") << c.lines;
  }
}

TEST(FightLogScreen, FillsTheWindowWithTheTitleThePageAndThePageLine) {
  std::vector<std::string> pages = fightLogPages(numbered(1));
  // The number and the count are printed as given; they need not match the single page built
  // above.
  std::string screen = fightLogScreen(pages[0], 2, 3);
  EXPECT_TRUE(
      screen.starts_with(coloured(Colour::kCyan, " 战斗记录（最新的在最后）") + "\n第1件事\n"));
  EXPECT_TRUE(
      screen.ends_with("\n                         A <<  第2页，共3页  >> D\n"
                       "输入A或D左右翻页，输入0返回："));
  ScreenExtent extent = screenExtent(screen);
  EXPECT_EQ(extent.rows, kScreenRows);
  EXPECT_LE(extent.columns, kScreenColumns);
}

}  // namespace
