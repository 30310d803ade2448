#pragma once

#include <string>
#include <vector>

#include "console/bag_listing.h"
#include "console/console.h"
#include "model/item.h"
#include "model/person.h"

// The blanks after a number in a skill-table cell.
std::string padNumber(int n);
// The 42-column table of a character's three skills.
std::string showSkills(const Person& person);
// The same, printed with the table's head and foot as pictures and its rows
// as the kept line `rows`.
void printSkills(Console& console, const Person& person, KeptLine rows);

// The blanks after a number in a shop cell.
std::string shopPadding(int n);
