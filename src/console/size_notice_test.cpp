/*
 * Checks the notice for a window that is too small, and the size from which a window is big
 * enough. One case compares the exact centred text. The others strip the centring and look at
 * which lines are left as the window shrinks, and at the limits on width and rows.
 */
#include "console/size_notice.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "text/width.h"

namespace {

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(SizeNotice, SaysHowBigTheWindowIsAndMustBeCentredInIt) {
  // Three lines in 23 rows leave (23 - 3) / 2 = 10 rows above. The lines are 19, 20 and 10 columns
  // wide, so they are indented by 30, 30 and 35, halves rounded down.
  EXPECT_EQ(sizeNotice(80, 23, 119, 24), std::string(10, '\n') +
                                             "                              窗口大小：宽80 高23\n"
                                             "                              游戏需要：宽119 高24\n"
                                             "                                   请放大窗口");
}

TEST(SizeNotice, EveryLineFitsTheWindowAndTheNoticeItsRows) {
  struct Case {
    int columns;
    int rows;
    std::vector<std::string> lines;  // without the centring blanks
  };
  // The long line with the needed size takes 20 columns, so 19 switches to the short forms. "宽119
  // 高24" and the request take 10 each, so at 9 only the window's own size stays. With two rows the
  // request, being last, is dropped.
  const std::vector<Case> cases = {
      // The long lines just fit, then the sizes alone.
      {.columns = 20,
       .rows = 3,
       .lines = {"窗口大小：宽20 高3", "游戏需要：宽119 高24", "请放大窗口"}},
      {.columns = 19, .rows = 3, .lines = {"宽19 高3", "宽119 高24", "请放大窗口"}},
      {.columns = 10, .rows = 3, .lines = {"宽10 高3", "宽119 高24", "请放大窗口"}},
      {.columns = 9, .rows = 3, .lines = {"宽9 高3"}},
      {.columns = 10, .rows = 2, .lines = {"宽10 高2", "宽119 高24"}},
      {.columns = 3, .rows = 1, .lines = {}},
      {.columns = 0, .rows = 0, .lines = {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.columns << "x" << c.rows);
    std::string notice = sizeNotice(c.columns, c.rows, 119, 24);
    std::vector<std::string> lines = linesOf(notice);
    EXPECT_LE(static_cast<int>(lines.size()), std::max(c.rows, 0));
    std::vector<std::string> trimmed;
    for (const std::string& line : lines) {
      EXPECT_LE(gbkWidth(line), c.columns) << line;
      // Empty lines come from the vertical centring: one line in three rows has one above it.
      if (line.empty()) continue;
      trimmed.push_back(line.substr(line.find_first_not_of(' ') == std::string::npos
                                        ? line.size()
                                        : line.find_first_not_of(' ')));
    }
    std::vector<std::string> expected;
    for (const std::string& line : c.lines) {
      if (!line.empty()) expected.push_back(line);
    }
    EXPECT_EQ(trimmed, expected);
    // Checked on the text itself, because getline gives the same lines with or without a final
    // line break.
    EXPECT_FALSE(!notice.empty() && notice.back() == '\n');
  }
}

TEST(SizeNotice, AWindowFitsFromTheScreensOwnSizeOn) {
  struct Case {
    int columns, rows;
    bool fits;
  };
  // Either side being one short is enough to fail, however large the other is.
  const Case cases[] = {
      {119, 24, true}, {118, 24, false}, {119, 23, false},
      {200, 60, true}, {200, 23, false}, {118, 60, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(windowFits(c.columns, c.rows), c.fits) << c.columns << "x" << c.rows;
  }
}

}  // namespace
