#include "game/dice.h"

#include <cstdlib>
#include <ctime>

void ClockDice::reseed() { std::srand(static_cast<unsigned>(std::time(nullptr))); }

int ClockDice::draw(int range) { return std::rand() % range; }
