#pragma once

#include <string>
#include <vector>

#include "model/item.h"
#include "model/person.h"

// The 42-column table of a character's three skills.
std::string showSkills(const Person& person);

// The blanks after a number in a shop cell.
std::string shopPadding(int n);
