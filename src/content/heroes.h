#pragma once

#include <optional>
#include <string_view>

#include "model/person.h"

// The hero of key '1' to '4' with its skills and the pack every hero sets
// out with.
Person createHero(char heroKey);

// The carousel's name for a hero key; empty for any other key.
std::string_view heroName(char heroKey);

// Where a hero of this name starts; empty for a name that is none of the four.
std::optional<std::string_view> homePlace(std::string_view heroName);
