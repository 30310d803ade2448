/*
 * Builds the text of the exploring screen and of a failed save as strings for the caller to show;
 * nothing is printed here.
 */
#include "console/explore_screen.h"

#include "console/colour.h"

std::string placeLines(std::string_view place, std::string_view description,
                       std::string_view guardian) {
  std::string out = "你现在所处在：";
  appendColoured(out, Colour::kBrightYellow, place);
  out += "（";
  out += description;
  out += "）\n遇见了：";
  appendColoured(out, Colour::kGreen, guardian);
  out += "（按‘3’交谈）\n";
  return out;
}

// The commands end with four blanks before the map style's key.
std::string exploreCommands() {
  std::string out;
  // Two pieces, since colours do not nest; only the second ends the line, so both share a row.
  appendColoured(out, Colour::kBrightYellow,
                 "1.角色  2.背包  3.交谈  4.战斗  5.移动  6.商店  0.存档并退出游戏    ");
  appendColoured(out, Colour::kBlue, "M.切换地图样式\n");
  return out;
}

std::string saveFailedMessage(std::string_view heading, std::string_view reason) {
  std::string out(heading);
  // Only the reason is red; the heading keeps whatever form the caller gave it.
  appendColoured(out, Colour::kRed, std::string(reason) + "\n");
  return out;
}
