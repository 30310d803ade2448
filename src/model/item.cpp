/*
 * Tells wearable items by their category text and formats an item's line for the bag listings.
 */
#include "model/item.h"

#include "text/number.h"

bool Item::isWearable() const {
  return description == kWeapon || description == kArmour || description == kAccessory;
}

std::string Item::show() const {
  std::string_view label = "增加防御：";
  int value = addDefence;
  // Health outranks attack, and attack outranks mana; defence is the fallback, so an item without
  // bonuses shows 增加防御：0.
  if (addHP != 0) {
    label = "增加血量：";
    value = addHP;
  } else if (addAttack != 0) {
    label = "增加攻击：";
    value = addAttack;
  } else if (addMP != 0) {
    label = "增加法力：";
    value = addMP;
  }
  std::string line;
  line.reserve(name.size() + 32);  // the label and any int
  line += name;
  line += ' ';
  line += label;
  appendNumber(line, value);
  line += '\n';
  return line;
}
