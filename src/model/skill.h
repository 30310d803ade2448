#pragma once

#include <cstdint>
#include <string>

// A combat skill, and also the base of every character: for a Person the name
// and the four numbers are its name, armour, attack power, mana and health.
struct Skill {
  std::string name;
  int32_t defence = 0;
  int32_t attack = 0;
  int32_t mp = 0;
  int32_t hp = 0;

  Skill() = default;
  // The health amount comes first: that is the order the content tables use.
  Skill(std::string name, int32_t hp, int32_t defence, int32_t attack, int32_t mp)
      : name(std::move(name)), defence(defence), attack(attack), mp(mp), hp(hp) {}

  bool operator==(const Skill&) const = default;
};
