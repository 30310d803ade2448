#pragma once

#include <string>

#include "model/person.h"

// The bag listings: a heading line naming the player, then one numbered line
// per item.
std::string showItemBag(const Person& person);
std::string showGearBag(const Person& person);
