#include "game/skills.h"

#include <string>

#include "console/screen_keys.h"
#include "console/tables.h"

namespace {

// A key for each of the hero's skills.
static_assert(keysOf(kSkillKeys, SkillAction::kSwap).size() ==
              std::tuple_size_v<decltype(Person::skills)>);

// One of the keys of the hero's skills, in the menu or in its swap prompt.
bool isSlotKey(int key) { return actionOf(kSkillKeys, key) == SkillAction::kSwap; }

void showLoadout(Console& console, const Person& player, char& lastSwapKey) {
  console.clearScreen();
  console.print("你（" + coloured(Colour::kYellow, player.name) + "）的技能：");
  if (isSlotKey(lastSwapKey)) {
    console.colour(Colour::kRed, "更新成功！");
    lastSwapKey = ' ';
  }
  console.print("\n");
  console.print(showSkills(player));
  console.colour(Colour::kBrightYellow, "1.更新一技能  2.更新二技能  3.更新三技能");
  console.print("\n");
  console.colour(Colour::kBrightYellow, "空格.查看所有可更换技能  0.返回上一级菜单");
  console.print("\n");
}

// False when the player left the skill menu from the swap prompt.
bool swapPrompt(Console& console, Person& player, const Person& npc, char& lastSwapKey,
                int slotKey) {
  console.clearScreen();
  console.print(showSkills(npc));
  console.print("（按“0”退出）\n");
  console.print("你打算将" + std::string(1, static_cast<char>(slotKey)) + "【" +
                player.skills[static_cast<size_t>(keyNumber(slotKey) - 1)].name + "】技能更换成：");
  lastSwapKey = static_cast<char>(console.readKey());
  if (isSlotKey(lastSwapKey)) {
    player.setSkill(npc.skills[static_cast<size_t>(keyNumber(lastSwapKey) - 1)],
                    keyNumber(slotKey) - 1);
  }
  return lastSwapKey != '0';
}

void showOverview(Console& console, const Person& player, const Person& npc) {
  console.clearScreen();
  console.print("你（" + player.name + "）的技能：\n");
  console.print(showSkills(player));
  console.print("可更换的技能：\n");
  console.print(showSkills(npc));
  console.returnPause();
}

}  // namespace

void skillMenu(Console& console, Person& player, const Person& npc, char& lastSwapKey) {
  for (;;) {
    showLoadout(console, player, lastSwapKey);
    const int key = console.readKey();
    std::optional<SkillAction> action = actionOf(kSkillKeys, key);
    if (!action) {
      console.returnPause();
      continue;
    }
    switch (*action) {
      case SkillAction::kSwap:
        if (!swapPrompt(console, player, npc, lastSwapKey, key)) return;
        break;
      case SkillAction::kOverview: showOverview(console, player, npc); break;
      case SkillAction::kBack: return;
    }
  }
}
