/*
 * Builds the texts of the hero choice as strings and prints nothing itself; heroCarousel sets the
 * picture from drawPortrait into its screen.
 */
#include "console/hero_carousel.h"

#include "console/colour.h"
#include "console/portraits.h"

std::string heroIntro() {
  return coloured(Colour::kBrightYellow, "《苍岚问渡奇谭》\n") +
         "注意看，这个人叫小呆呆，他重生了，穿越到渡奇谭的世界，请帮帮他，\n"
         "集齐师徒四人，打怪升级，历经九九八十一难，取得真经，走向人生巅峰……\n\n";
}

std::string heroCarousel(char heroKey, std::string_view name) {
  constexpr std::string_view kRule = "-----------------------------------------------\n";
  std::string screen = "请选择你的角色：   【" + coloured(Colour::kBrightYellow, name) + "】\n";
  screen += kRule;
  // False keeps the two leading blanks of hero 3's last row plain. A key without a portrait adds
  // nothing here, so the two rules then stand directly under each other.
  screen += drawPortrait(heroKey, false);
  screen += kRule;
  screen += std::string(14, ' ') + coloured(Colour::kGreen, "A") + " <<     o     >> " +
            coloured(Colour::kGreen, "D") + std::string(14, ' ') + "\n";
  screen += "按下" + coloured(Colour::kBrightYellow, "A") + "或" +
            coloured(Colour::kBrightYellow, "D") + "以左右切换角色……\n";
  screen += "按下" + coloured(Colour::kBrightYellow, "空格") + "以确定选择（按" +
            coloured(Colour::kBrightYellow, "0") + "返回主菜单）\n";
  return screen;
}
