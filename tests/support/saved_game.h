#pragma once

#include "save/save_file.h"

// A small save of 沙悟净 with one piece of gear; `heroKey` tells one apart
// from another.
inline SaveData savedGame(char heroKey = '3') {
  Person hero("沙悟净", 50, 50, 6, 100, 100, 100, 1, 0, 10000, Skill("半月旋      ", 0, 1, 10, 10),
              Skill("毒阵        ", 10, 1, 0, 10), Skill("木魔舞      ", 0, 1, 200, 10));
  hero.addGear(Item("草木剑", "武器", 10, 0, 0, 0, 2, 100));
  return {.player = hero, .visitedPlaces = {"流沙河"}, .heroCursor = heroKey};
}
