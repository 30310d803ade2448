/*
 * Checks drawn portraits against the stored art, and a few rows and the fight figure byte for
 * byte. The art's coloured runs must sit on character edges inside their rows. Drawn rows are then
 * taken apart again: the columns of their coloured stretches must equal the runs, and their plain
 * text the stored row. The literal rows use escape codes written out here, so they also notice a
 * change in the colours themselves, which the comparison with the runs cannot.
 */
#include "console/portraits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "support/colour_pieces.h"
#include "text/width.h"

namespace {

// The code between ESC [ and m that starts this colour.
std::string colourCode(Colour colour) {
  const std::string_view start = colourStart(colour);
  // Two bytes go at the front (ESC and [) and one at the end (m), hence size minus 3: the 7 bytes
  // of "\x1b[0;31m" leave the 4 of "0;31".
  return std::string(start.substr(2, start.size() - 3));
}

constexpr std::string_view kHeroKeys = "1234";

std::string paint(std::string_view code, std::string_view text) {
  return "\x1b[" + std::string(code) + "m" + std::string(text) + "\x1b[0m";
}
std::string brightYellow(std::string_view t) { return paint("1;33", t); }
std::string yellow(std::string_view t) { return paint("0;33", t); }
std::string red(std::string_view t) { return paint("0;31", t); }
std::string magenta(std::string_view t) { return paint("0;35", t); }
std::string brightGreen(std::string_view t) { return paint("1;32", t); }
std::string green(std::string_view t) { return paint("0;32", t); }
std::string underlined(std::string_view t) { return paint("4;37", t); }

// The defaulted comparison lets whole rows of stretches be compared as vectors. `code` is the bare
// code, as colourCode gives it.
struct Span {
  int first;
  int last;
  std::string code;
  bool operator==(const Span&) const = default;
};

// The coloured stretches of one drawn row, in columns.
std::vector<Span> colouredSpans(std::string_view line) {
  std::vector<Span> spans;
  // Columns start at 1 and advance by display width, not bytes. Eight plain blanks and then a red
  // "\OO\" give the single stretch {9, 12, "0;31"}.
  int column = 1;
  for (const ColourPiece& piece : colourPieces(line)) {
    int width = gbkWidth(piece.text);
    // A piece without a code is plain text: it moves the column on but is not recorded.
    if (!piece.code.empty()) spans.push_back({column, column + width - 1, piece.code});
    column += width;
  }
  return spans;
}

TEST(Portrait, EveryHeroHasSixteenRowsEachEndingInALineBreak) {
  for (char key : kHeroKeys) {
    for (bool panel : {false, true}) {
      std::string drawn = drawPortrait(key, panel);
      // Sixteen breaks with one at the very end leave no room for a seventeenth, unfinished row.
      EXPECT_EQ(std::count(drawn.begin(), drawn.end(), '\n'), kPortraitRows) << key;
      EXPECT_TRUE(drawn.ends_with('\n')) << key;
    }
  }
}

TEST(Portrait, AKeyOutsideTheFourHeroesDrawsNothing) {
  // '0' and '5' are the keys just outside the accepted range, so a bound that is off by one shows
  // here.
  for (char key : {'0', '5', ' ', 'a'}) {
    EXPECT_EQ(drawPortrait(key), "") << key;
    EXPECT_FALSE(portraitArt(key).has_value()) << key;
  }
}

TEST(Portrait, EveryRunStartsAndEndsOnACharacterInsideItsRowInRowOrder) {
  for (char key : kHeroKeys) {
    PortraitArt art = *portraitArt(key);
    // These hold where the previous run ended; zero lets the first run begin at column 1 of row 1.
    int lastRow = 0;
    int lastColumn = 0;
    for (const PortraitRun& run : art.runs) {
      SCOPED_TRACE(testing::Message()
                   << "hero " << key << " row " << run.row << " at " << run.first);
      // The row is used as an index right below, so a bad one has to end the test here instead of
      // reading outside the art.
      ASSERT_GE(run.row, 1);
      ASSERT_LE(run.row, kPortraitRows);
      std::string_view row = art.rows[static_cast<size_t>(run.row - 1)];
      // Holds the first column of each character and the column just past the last one. Characters
      // of widths 1, 2 and 1 give {1, 2, 4, 5}; a run ending at column 2 would split the wide one,
      // and is caught because 3 is missing.
      std::set<int> boundaries = {1};
      int column = 1;
      for (size_t at = 0; at < row.size();) {
        // Grows over UTF-8 continuation bytes (10xxxxxx) to take in a whole character, 3 bytes for
        // "╔", since a width can only be measured on complete characters.
        size_t length = 1;
        while (at + length < row.size() && (row[at + length] & 0xC0) == 0x80) ++length;
        column += gbkWidth(row.substr(at, length));
        boundaries.insert(column);
        at += length;
      }
      // The panel may start the same run elsewhere, so both starts have to fall on a character; 0
      // means the carousel's start holds for both.
      for (int first : {run.first, run.panelFirst == 0 ? run.first : run.panelFirst}) {
        EXPECT_TRUE(boundaries.contains(first));
      }
      EXPECT_TRUE(boundaries.contains(run.last + 1));
      EXPECT_LE(run.first, run.last);
      EXPECT_LE(run.last, gbkWidth(row));
      // On one row a run must begin after the previous one ended, so no column gets two colours;
      // on a later row it may begin anywhere.
      EXPECT_TRUE(run.row > lastRow || run.first > lastColumn);
      lastColumn = run.last;
      lastRow = run.row;
    }
  }
}

TEST(Portrait, ColoursExactlyTheColumnsOfItsRunsAndLeavesTheTextAsStored) {
  for (char key : kHeroKeys) {
    for (bool panel : {false, true}) {
      PortraitArt art = *portraitArt(key);
      std::vector<std::string> lines = splitLines(drawPortrait(key, panel));
      ASSERT_EQ(lines.size(), static_cast<size_t>(kPortraitRows));
      for (int row = 1; row <= kPortraitRows; ++row) {
        SCOPED_TRACE(testing::Message() << "hero " << key << " row " << row << " panel " << panel);
        std::vector<Span> expected;
        // Keeps the stored order, which is left to right within a row, the same order in which
        // colouredSpans finds the stretches.
        for (const PortraitRun& run : art.runs) {
          if (run.row != row) continue;
          // Only the start can move, never the end: the underlined run of hero '3' on row 16
          // covers columns 3 to 4 in the carousel and 1 to 4 on the panel.
          int first = panel && run.panelFirst != 0 ? run.panelFirst : run.first;
          expected.push_back({first, run.last, colourCode(run.colour)});
        }
        const std::string& line = lines[static_cast<size_t>(row - 1)];
        EXPECT_EQ(colouredSpans(line), expected);
        EXPECT_EQ(plainText(line), art.rows[static_cast<size_t>(row - 1)]);
      }
    }
  }
}

struct RowCase {
  char key;
  bool panel;
  int row;
  std::string expected;
};

TEST(Portrait, DrawsTheseRowsByteForByte) {
  // Full literals cover what the column checks pass over, namely the exact escape bytes and where
  // each reset stands. Hero '3' has row 16 in both variants, with the two blanks before "/O"
  // outside the underline and inside it.
  const std::vector<RowCase> cases = {
      {'1', false, 1, brightYellow("[O\\")},
      {'1', false, 4,
       "        " + red("\\OO\\") + "  " + yellow("@@@@@@@") + brightYellow("╔╗╔╗") + "    " +
           yellow("@")},
      {'1', true, 10, "             /  /" + yellow("####\\\\//###") + " " + red("\\OO\\") + "%%]"},
      {'2', false, 13,
       "     " + magenta("/[000][000/") + brightGreen("=====") + brightYellow("s") + yellow("O") +
           brightYellow("M") + yellow("O") + brightYellow("s") + brightGreen("==") +
           "]             ///||"},
      {'2', true, 6, "           " + magenta("00000") + "    [x]  [x]|" + magenta("0")},
      {'3', false, 16, "  " + underlined("/O") + "/        " + green("@@@@@@@  @@@@@") + "\\"},
      {'3', true, 16, underlined("  /O") + "/        " + green("@@@@@@@  @@@@@") + "\\"},
      {'3', true, 12,
       " ___          |" + brightYellow("##") + "|" + brightYellow("#########") + magenta("/") +
           underlined("%") + "]        " + paint("0;36", "[") + "OOOOO|"},
      {'4', false, 2,
       "            " + brightYellow("\\") + red("\\\\∩") + " " + brightYellow("|") + red("∩") +
           " " + brightYellow("\\/") + red("∩") + " " + brightYellow("|") + red("∩//") +
           brightYellow("/")},
      {'4', true, 15, "     " + brightGreen("/OO/") + "     /===========\\"},
  };
  for (const RowCase& c : cases) {
    std::vector<std::string> lines = splitLines(drawPortrait(c.key, c.panel));
    ASSERT_EQ(lines.size(), static_cast<size_t>(kPortraitRows));
    EXPECT_EQ(lines[static_cast<size_t>(c.row - 1)], c.expected)
        << "hero " << c.key << " row " << c.row;
  }
}

TEST(Portrait, OnlyTheLastRowOfTheThirdHeroDiffersBetweenCarouselAndPanel) {
  for (char key : kHeroKeys) {
    std::vector<std::string> carousel = splitLines(drawPortrait(key, false));
    std::vector<std::string> panel = splitLines(drawPortrait(key, true));
    for (size_t row = 0; row < carousel.size(); ++row) {
      // `row` counts from 0, so 15 is the last row. Comparing the two truth values tests both
      // directions: that row of hero '3' must differ, and all the others must be equal.
      EXPECT_EQ(carousel[row] == panel[row], key != '3' || row != 15) << key << " " << row + 1;
    }
  }
}

TEST(FightPicture, PutsTheStandingFigureAtColumn67AfterThePanelPortrait) {
  // Each line jumps to its own absolute position, so the figure lands in the same place whatever
  // was drawn before it.
  std::string figure;
  figure += "\x1b[7;67H                ___\n";
  figure += "\x1b[8;67H               /   \\\n";
  figure += "\x1b[9;67H              |     |\n";
  figure += "\x1b[10;67H               \\___/\n";
  figure += "\x1b[11;67H       O---------|____\n";
  figure += "\x1b[12;67H                 |    \\\n";
  figure += "\x1b[13;67H                 |     \\\n";
  figure += "\x1b[14;67H                 |      O\n";
  figure += "\x1b[15;67H                /\\\n";
  figure += "\x1b[16;67H               /  \\\n";
  figure += "\x1b[17;67H              /    \\\n";
  figure += "\x1b[18;67H             /      \\\n";
  figure += "\x1b[19;67H            /        \\\n";
  figure += "\x1b[20;67H           /          \\\n";
  // Hero '3' is the one whose two portraits differ, so only this key can show that the panel
  // variant is used.
  EXPECT_EQ(showPortrait('3'), drawPortrait('3', true) + figure);
  // A key without a portrait still gets the figure, with nothing in front of it.
  EXPECT_EQ(showPortrait('9'), figure);
}

}  // namespace
