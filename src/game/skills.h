#pragma once

#include "console/console.h"
#include "model/person.h"

// The skill loadout of the character menu: the hero's three skills, which
// any skill of the boss met here can replace. `lastSwapKey` carries the key
// of the last swap over to the next drawing, which tells of the update once.
void skillMenu(Console& console, Person& player, const Person& npc, char& lastSwapKey);
