/*
 * Pins both texts of the hero choice byte for byte, colour codes included, but takes the picture
 * from drawPortrait, so that a redrawn portrait does not fail here.
 */
#include "console/hero_carousel.h"

#include <gtest/gtest.h>

#include <string>

#include "console/portraits.h"

namespace {

TEST(HeroCarousel, TheIntroTellsTheStoryUnderItsTitle) {
  EXPECT_EQ(heroIntro(),
            "\x1b[1;33m《苍岚问渡奇谭》\n\x1b[0m"
            "注意看，这个人叫小呆呆，他重生了，穿越到渡奇谭的世界，请帮帮他，\n"
            "集齐师徒四人，打怪升级，历经九九八十一难，取得真经，走向人生巅峰……\n\n");
}

TEST(HeroCarousel, ShowsTheNameThePlainPictureTheArrowsAndTheKeys) {
  const std::string rule = "-----------------------------------------------\n";
  // Both keys get the same name, which shows that the name on the screen comes from the argument
  // and not from the key.
  for (char key : {'1', '3'}) {
    const std::string expected =
        "请选择你的角色：   【\x1b[1;33m沙悟净\x1b[0m】\n" + rule + drawPortrait(key, false) +
        rule +
        "              \x1b[0;32mA\x1b[0m <<     o     >> \x1b[0;32mD\x1b[0m              \n"
        "按下\x1b[1;33mA\x1b[0m或\x1b[1;33mD\x1b[0m以左右切换角色……\n"
        "按下\x1b[1;33m空格\x1b[0m以确定选择（按\x1b[1;33m0\x1b[0m返回主菜单）\n";
    EXPECT_EQ(heroCarousel(key, "沙悟净"), expected) << key;
  }
  // Hero 3's last row keeps its two blanks plain here, unlike on the status panel.
  EXPECT_NE(drawPortrait('3', false), drawPortrait('3', true));
}

}  // namespace
