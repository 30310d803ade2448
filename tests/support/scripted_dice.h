#pragma once

#include <deque>
#include <random>

#include "game/dice.h"

// Draws from a script; once it runs out every draw is `fallback` (kept in range).
class ScriptedDice : public Dice {
 public:
  explicit ScriptedDice(std::deque<int> draws = {}, int fallback = 1)
      : draws_(std::move(draws)), fallback_(fallback) {}

  void reseed() override { ++reseeds_; }
  int draw(int range) override {
    int value = fallback_;
    if (!draws_.empty()) {
      value = draws_.front();
      draws_.pop_front();
    }
    ranges_.push_back(range);
    return ((value % range) + range) % range;
  }

  void push(int value) { draws_.push_back(value); }
  int reseeds() const { return reseeds_; }
  const std::deque<int>& ranges() const { return ranges_; }

 private:
  std::deque<int> draws_;
  int fallback_;
  int reseeds_ = 0;
  std::deque<int> ranges_;
};

// Dice from a fixed seed: the same keys then take the same path every time,
// whichever terminal they go through, and fights still go every way.
class SeededDice : public Dice {
 public:
  explicit SeededDice(unsigned seed) : random_(seed) {}
  void reseed() override {}
  int draw(int range) override { return std::uniform_int_distribution<int>(0, range - 1)(random_); }

 private:
  std::mt19937 random_;
};
