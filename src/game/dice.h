#pragma once

#include <ctime>
#include <optional>
#include <vector>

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
  // Seeding the C generator takes it hundreds of steps, and a fight reseeds
  // before every decision, nearly always in the second it reseeded last. So
  // the numbers drawn since the last seeding are kept: a reseed in the same
  // second hands them out again, as the generator would, before it goes on.
  Clock clock_;
  std::optional<std::time_t> seed_;
  std::vector<int> drawn_;  // rand() since srand(seed_)
  size_t next_ = 0;         // the next of them to hand out
};
