#include "game/skills.h"

#include <string>

#include "console/screen_keys.h"
#include "console/skill_screens.h"

namespace {

// A key for each of the hero's skills.
static_assert(keysOf(kSkillKeys, SkillAction::kSwap).size() ==
              std::tuple_size_v<decltype(Person::skills)>);

// One of the keys of the hero's skills, in the menu or in its swap prompt.
bool isSlotKey(int key) { return actionOf(kSkillKeys, key) == SkillAction::kSwap; }

void showLoadout(Console& console, const Person& player, char& lastSwapKey) {
  console.clearScreen();
  // A swap is told once, on the menu it comes back to.
  console.show(loadoutScreen(player, isSlotKey(lastSwapKey)));
  if (isSlotKey(lastSwapKey)) lastSwapKey = ' ';
}

// False when the player left the skill menu from the swap prompt.
bool swapPrompt(Console& console, Person& player, const Person& npc, char& lastSwapKey,
                int slotKey) {
  console.clearScreen();
  console.show(swapScreen(player, npc, slotKey));
  lastSwapKey = static_cast<char>(console.readKey());
  if (isSlotKey(lastSwapKey)) {
    player.setSkill(npc.skills[static_cast<size_t>(keyNumber(lastSwapKey) - 1)],
                    keyNumber(slotKey) - 1);
  }
  return lastSwapKey != '0';
}

void showOverview(Console& console, const Person& player, const Person& npc) {
  console.clearScreen();
  console.show(skillOverview(player, npc));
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
