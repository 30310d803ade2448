#include "game/skills.h"

#include <string>

#include "console/tables.h"

namespace {

bool isSlotKey(int key) { return key == '1' || key == '2' || key == '3'; }

void showLoadout(Console& console, const Person& player, char& lastSwapKey) {
  console.clearScreen();
  console.printBuilt([&](std::string& out) {
    out += "你（";
    appendColoured(out, Colour::kYellow, player.name);
    out += "）的技能：";
  });
  if (isSlotKey(lastSwapKey)) {
    console.colour(Colour::kRed, "更新成功！");
    lastSwapKey = ' ';
  }
  console.print("\n");
  printSkills(console, player, KeptLine::kHeroSkills);
  // The same two command lines every time: put together once, shown as a picture.
  static const std::string kCommands =
      coloured(Colour::kBrightYellow, "1.更新一技能  2.更新二技能  3.更新三技能") + "\n" +
      coloured(Colour::kBrightYellow, "空格.查看所有可更换技能  0.返回上一级菜单") + "\n";
  console.printFixedPicture(kCommands);
}

// False when the player left the skill menu from the swap prompt.
bool swapPrompt(Console& console, Person& player, const Person& npc, char& lastSwapKey,
                int slotKey) {
  console.clearScreen();
  printSkills(console, npc, KeptLine::kGuardianSkills);
  console.print("（按“0”退出）\n");
  console.printBuilt([&](std::string& out) {
    out += "你打算将";
    out += static_cast<char>(slotKey);
    out += "【";
    out += player.skills[static_cast<size_t>(keyNumber(slotKey) - 1)].name;
    out += "】技能更换成：";
  });
  lastSwapKey = static_cast<char>(console.readKey());
  if (isSlotKey(lastSwapKey)) {
    player.setSkill(npc.skills[static_cast<size_t>(keyNumber(lastSwapKey) - 1)],
                    keyNumber(slotKey) - 1);
  }
  return lastSwapKey != '0';
}

void showOverview(Console& console, const Person& player, const Person& npc) {
  console.clearScreen();
  console.printBuilt([&](std::string& out) {
    out += "你（";
    out += player.name;
    out += "）的技能：\n";
  });
  printSkills(console, player, KeptLine::kHeroSkills);
  console.print("可更换的技能：\n");
  printSkills(console, npc, KeptLine::kGuardianSkills);
  console.returnPause();
}

}  // namespace

void skillMenu(Console& console, Person& player, const Person& npc, char& lastSwapKey) {
  for (;;) {
    showLoadout(console, player, lastSwapKey);
    int key = console.readKey();
    if (isSlotKey(key)) {
      if (!swapPrompt(console, player, npc, lastSwapKey, key)) return;
    } else if (key == ' ') {
      showOverview(console, player, npc);
    } else if (key == '0') {
      return;
    } else {
      console.returnPause();
    }
  }
}
