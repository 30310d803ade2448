#pragma once

#include <string>

#include "console/console.h"
#include "game/fight_log.h"
#include "model/person.h"

// The bag key of the exploring screen and "3.查看装备": the listing and the
// return pause; a bag too long for the window is paged instead, A and D,
// and any other key goes back.
void viewItemBag(Console& console, const Person& person);
void viewGearBag(Console& console, const Person& person);

// Drinking a consumable in a fight: the item list, a y/n question and the
// number of the entry, asked again until an entry is used. What it did goes
// to the log.
void useItem(Console& console, Person& person, FightLog& log);
// Uses the entry at `index` (from 0) of the item bag; false, and nothing
// changed, when there is no such entry.
bool consumeItem(Console& console, Person& person, int index);

// Puts on the carried piece of this name (typed without the blanks that pad
// a shop good's name), asking again until one is named or 0 is typed.
void wearGear(Console& console, Person& person, std::string name);
// Exchanges every carried piece of this name for the worn piece of its category.
void changeGear(Console& console, Person& person, std::string name);

// The two prompts of the equipment menu.
void wearPrompt(Console& console, Person& person);
void changePrompt(Console& console, Person& person, char heroKey);
