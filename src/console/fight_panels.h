#pragma once

#include <string>

#include "model/person.h"

// The player's panel, a line break, the opponent's panel (at column 63 of
// rows 1 to 4) and the fight picture of hero `heroKey`: what every exchange
// leaves on the screen. The player is always on the left, whoever strikes.
std::string fightPanels(const Person& player, const Person& opponent, char heroKey);
// The three menu lines under the panels, the last one waiting for the key.
std::string battleMenu(const Person& player);
