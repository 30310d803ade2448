#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/item.h"
#include "model/skill.h"

// A character's numbers stop at the ends of their range instead of wrapping
// round: a saved game may hold any 32-bit value, and the sums of a fight or of
// a piece of gear must not overflow on it.
constexpr int32_t clampToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}
constexpr void addClamped(int32_t& field, int64_t amount) { field = clampToInt32(field + amount); }

// A character: the hero being played or a boss. A plain record; drawing and
// the fight rules live in their own layers and take the Person first.
struct Person : Skill {
  int32_t lv = 0;
  int32_t mhp = 0;
  int32_t mmp = 0;
  int32_t experience = 0;  // the boss's reward, or the hero's progress to the next level
  int32_t money = 0;       // the boss's coin reward base, or the hero's coins
  std::vector<Item> itemBag;
  std::vector<Item> gearBag;
  std::vector<Item> worn;
  std::array<Skill, 3> skills{};

  Person() = default;
  Person(std::string name, int32_t hp, int32_t mhp, int32_t defence, int32_t attack, int32_t mp,
         int32_t mmp, int32_t lv, int32_t experience, int32_t money, const Skill& skill1,
         const Skill& skill2, const Skill& skill3);
  // A boss: its two drops go into the item bag, in this order.
  Person(std::string name, int32_t hp, int32_t mhp, int32_t defence, int32_t attack, int32_t mp,
         int32_t mmp, int32_t lv, int32_t experience, int32_t money, const Skill& skill1,
         const Skill& skill2, const Skill& skill3, const Item& drop1, const Item& drop2);

  bool operator==(const Person&) const = default;

  // The coins left after paying; the caller stores the result.
  int32_t moneyAfter(int32_t price) const { return money - price; }
  void restore() {
    hp = mhp;
    mp = mmp;
  }
  void restoreStats(int32_t money, int32_t lv, int32_t experience, int32_t mhp, int32_t mmp);
  void setSkill(const Skill& skill, int slot) { skills.at(static_cast<size_t>(slot)) = skill; }
  void addItem(const Item& item) { itemBag.push_back(item); }
  void addGear(const Item& item) { gearBag.push_back(item); }
  // Consumables to the item bag, everything else to the gear bag.
  void takeItem(const Item& item);
};
