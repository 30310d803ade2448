#include "model/item.h"

#include <charconv>

namespace {

void appendNumber(std::string& out, int number) {
  char digits[16];
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
  (void)error;  // sixteen places hold any int
  out.append(digits, end);
}

}  // namespace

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
    appendNumber(out, addHP);
  } else if (addAttack != 0) {
    out += "增加攻击：";
    appendNumber(out, addAttack);
  } else if (addMP != 0) {
    out += "增加法力：";
    appendNumber(out, addMP);
  } else {
    out += "增加防御：";
    appendNumber(out, addDefence);
  }
  out += '\n';
}
