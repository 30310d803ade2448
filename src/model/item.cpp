#include "model/item.h"

bool Item::isWearable() const {
  return description == kWeapon || description == kArmour || description == kAccessory;
}

std::string Item::show() const {
  std::string line;
  appendShown(line);
  return line;
}

void Item::appendShown(std::string& out) const {
  out += name;
  out += ' ';
  if (addHP != 0) {
    out += "增加血量：";
    out += std::to_string(addHP);
  } else if (addAttack != 0) {
    out += "增加攻击：";
    out += std::to_string(addAttack);
  } else if (addMP != 0) {
    out += "增加法力：";
    out += std::to_string(addMP);
  } else {
    out += "增加防御：";
    out += std::to_string(addDefence);
  }
  out += '\n';
}
