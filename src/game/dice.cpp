/*
 * Drives the process-wide C generator; draw needs a range above zero.
 */
#include "game/dice.h"

#include <cstdlib>

void ClockDice::reseed() { std::srand(static_cast<unsigned>(clock_(nullptr))); }

int ClockDice::draw(int range) { return std::rand() % range; }
