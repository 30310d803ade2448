#pragma once

#include <string>

#include "model/person.h"

// The skill menu: the hero's skills with the keys under them ("更新成功！"
// beside the heading right after a swap).
std::string loadoutScreen(const Person& player, bool swapped);
// The guardian's skills and the question which one takes slot `slotKey`
// ('1' to '3') of the hero's.
std::string swapScreen(const Person& player, const Person& npc, int slotKey);
// Both tables, the hero's over the guardian's.
std::string skillOverview(const Person& player, const Person& npc);
