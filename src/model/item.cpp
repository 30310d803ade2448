#include "model/item.h"

bool Item::isWearable() const {
  return description == kWeapon || description == kArmour || description == kAccessory;
}

std::string Item::show() const {
  std::string line = name + " ";
  if (addHP != 0) {
    line += "增加血量：" + std::to_string(addHP);
  } else if (addAttack != 0) {
    line += "增加攻击：" + std::to_string(addAttack);
  } else if (addMP != 0) {
    line += "增加法力：" + std::to_string(addMP);
  } else {
    line += "增加防御：" + std::to_string(addDefence);
  }
  return line + "\n";
}
