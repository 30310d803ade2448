/*
 * Words the skill screens around the lists from showSkills: the player's own skills with the menu,
 * the choice of a replacement, and both lists together.
 */
#include "console/skill_screens.h"

#include "console/colour.h"
#include "console/console.h"
#include "console/tables.h"

std::string loadoutScreen(const Person& player, bool swapped) {
  std::string out = "你（" + coloured(Colour::kYellow, player.name) + "）的技能：";
  if (swapped) appendColoured(out, Colour::kRed, "更新成功！");
  out += "\n";
  out += showSkills(player);
  appendColoured(out, Colour::kBrightYellow, "1.更新一技能  2.更新二技能  3.更新三技能");
  out += "\n";
  appendColoured(out, Colour::kBrightYellow, "空格.查看所有可更换技能  0.返回上一级菜单");
  out += "\n";
  return out;
}

// slotKey is the key as typed: it is printed as a character, and keyNumber(slotKey) - 1 picks the
// skill. Nothing checks it here, so it must name a slot the player has.
std::string swapScreen(const Person& player, const Person& npc, int slotKey) {
  return showSkills(npc) + "（按“0”退出）\n" + "你打算将" +
         std::string(1, static_cast<char>(slotKey)) + "【" +
         player.skills[static_cast<size_t>(keyNumber(slotKey) - 1)].name + "】技能更换成：";
}

std::string skillOverview(const Person& player, const Person& npc) {
  return "你（" + player.name + "）的技能：\n" + showSkills(player) + "可更换的技能：\n" +
         showSkills(npc);
}
