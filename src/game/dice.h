#pragma once

#include <ctime>

// The only source of chance. The fight rules reseed right before every
// random decision and then draw.
class Dice {
 public:
  virtual ~Dice() = default;
  virtual void reseed() = 0;
  // A number from 0 to range - 1.
  virtual int draw(int range) = 0;
};

// Reseeds the C generator from the calendar clock in whole seconds and takes
// rand() modulo the range, so two decisions in the same second agree.
class ClockDice : public Dice {
 public:
  using Clock = std::time_t (*)(std::time_t*);
  explicit ClockDice(Clock clock = std::time) : clock_(clock) {}

  void reseed() override;
  int draw(int range) override;

 private:
  Clock clock_;
};
