/*
 * Builds the title screen as strings and leaves writing them to the caller. showTitle colours the
 * banner and the box line by line, titleScreen appends the menu, an optional notice and the prompt
 * to that text, and quitFarewell stands apart from both.
 */
#include "console/title_banner.h"

#include <array>
#include <string_view>

#include "console/colour.h"
#include "text/width.h"

namespace {

// 渡奇谭 in large, between a '>' and a '<' of "000" groups.
constexpr std::array<std::string_view, 7> kBanner = {
    "            0   0000000         0         00  0000000           ",
    "             0  0  0 0      000000000        0 0 0 0            ",
    " 000            0000000       00 00       000 0000000        000",
    "   000      0   0  000     00000000000    000   000        000  ",
    "      000    0  0 0000       000   0      000  00000    000     ",
    "     000     0 0   00        0 0   0      0 0    0       000    ",
    "   000      0 0 000  00      000 000      000 0000000      000  ",
};

// The box holds 62 columns between its bars.
constexpr int kBoxInside = 62;

// padRight keeps a wider text whole, so an entry over 62 columns would push the right bar out of
// line.
constexpr std::array<std::string_view, 4> kBoxEntries = {
    "●文字版《苍岚问渡奇谭》",
    "●游戏介绍：一个简单的文字RPG。  \u3000",  // the last of the blanks is an ideographic space
    "●版本：2.3",
    "●推荐字体：黑体",
};

// By the game's rule a "━" takes two columns, so 31 of them span the 62 inside. The width must
// stay even, or the division drops a column.
std::string boxBorder(std::string_view left, std::string_view right) {
  std::string out(left);
  for (int i = 0; i < kBoxInside / 2; ++i) out += "━";
  return out + std::string(right);
}

}  // namespace

std::string showTitle() {
  std::string out;
  auto line = [&out](std::string_view text) {
    out += coloured(Colour::kBrightYellow, std::string(text) + "\n");
  };
  for (std::string_view row : kBanner) line(row);
  line(boxBorder("┏", "┓"));
  for (std::string_view entry : kBoxEntries) line("┃" + padRight(entry, kBoxInside) + "┃");
  line(boxBorder("┗", "┛"));
  return out;
}

std::string titleScreen(std::string_view notice, bool wrongKey) {
  std::string out = showTitle();
  appendColoured(out, Colour::kCyan, " 1.新的开始     2.再续前缘     3.退出游戏\n");
  // The menu and the prompt stay on separate lines whether or not the notice brings its own line
  // end.
  if (!notice.empty()) {
    appendColoured(out, Colour::kRed, std::string(notice) + (notice.ends_with('\n') ? "" : "\n"));
  }
  if (wrongKey) {
    appendColoured(out, Colour::kRed, "输入错误！请重新输入：");
  } else {
    out += "您的选择：";
  }
  return out;
}

std::string quitFarewell() { return coloured(Colour::kRed, "您已成功退出游戏！\n"); }
