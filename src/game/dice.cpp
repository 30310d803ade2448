#include "game/dice.h"

#include <cstdlib>

void ClockDice::reseed() {
  std::time_t now = clock_(nullptr);
  next_ = 0;
  if (seed_ == now) return;
  std::srand(static_cast<unsigned>(now));
  seed_ = now;
  drawn_.clear();
}

int ClockDice::draw(int range) {
  if (next_ == drawn_.size()) drawn_.push_back(std::rand());
  return drawn_[next_++] % range;
}
