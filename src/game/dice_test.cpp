#include "game/dice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

std::time_t fakeNow = 1000;
std::time_t fakeClock(std::time_t*) { return fakeNow; }

// What the C generator gives after seeding with `seed`, draw by draw.
std::vector<int> generatorDraws(std::time_t seed, const std::vector<int>& ranges) {
  std::srand(static_cast<unsigned>(seed));
  std::vector<int> draws;
  for (int range : ranges) draws.push_back(std::rand() % range);
  return draws;
}

TEST(ClockDice, EveryReseedDrawsWhatTheCGeneratorSeededWithThatSecondWould) {
  // Per step: the second of the reseed, then the ranges drawn after it.
  struct Step {
    std::time_t second;
    std::vector<int> ranges;
  };
  const std::vector<Step> steps = {
      {.second = 1000, .ranges = {3, 100}},
      {.second = 1000, .ranges = {3}},             // fewer than were kept
      {.second = 1000, .ranges = {7, 100, 1000}},  // more than were kept: the generator goes on
      {.second = 1001, .ranges = {3, 3}},          // a new second seeds anew
      {.second = 1000, .ranges = {1000, 1000}},    // and an old one again
      {.second = 1000, .ranges = {}},
      {.second = 1000, .ranges = {2, 5, 9, 1000}},
  };
  // Worked out first: from here on only the dice use the generator.
  std::vector<std::vector<int>> expected;
  for (const Step& step : steps) expected.push_back(generatorDraws(step.second, step.ranges));
  ClockDice dice(fakeClock);
  for (size_t k = 0; k < steps.size(); ++k) {
    fakeNow = steps[k].second;
    dice.reseed();
    std::vector<int> drawn;
    for (int range : steps[k].ranges) drawn.push_back(dice.draw(range));
    EXPECT_EQ(drawn, expected[k]) << "step " << k;
  }
}

}  // namespace
