#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The category texts that decide which bag an item goes to.
inline constexpr std::string_view kConsumable = "物品";
inline constexpr std::string_view kWeapon = "武器";
inline constexpr std::string_view kArmour = "防具";
inline constexpr std::string_view kAccessory = "饰品";

struct Item {
  std::string name = "无";
  std::string description;  // the category text
  int16_t addAttack = 0;
  int16_t addDefence = 0;
  int16_t addHP = 0;
  int16_t addMP = 0;
  int16_t id = 0;
  int16_t cost = 0;

  Item() = default;
  Item(std::string name, std::string description, int16_t addAttack, int16_t addDefence,
       int16_t addHP, int16_t addMP)
      : Item(std::move(name), std::move(description), addAttack, addDefence, addHP, addMP, 0, 0) {}
  Item(std::string name, std::string description, int16_t addAttack, int16_t addDefence,
       int16_t addHP, int16_t addMP, int16_t id, int16_t cost)
      : name(std::move(name)),
        description(std::move(description)),
        addAttack(addAttack),
        addDefence(addDefence),
        addHP(addHP),
        addMP(addMP),
        id(id),
        cost(cost) {}

  bool operator==(const Item&) const = default;

  bool isConsumable() const { return description == kConsumable; }
  // Weapons, armour and accessories are the only things that can be worn.
  bool isWearable() const;

  // The one-line description of the bag listings, line break included: the
  // name, a blank and the first bonus that applies.
  std::string show() const;
};
