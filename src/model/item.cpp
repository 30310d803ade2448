#include "model/item.h"

#include <charconv>
#include <cstring>

bool Item::isWearable() const {
  return description == kWeapon || description == kArmour || description == kAccessory;
}

std::string Item::show() const {
  std::string line;
  appendShown(line);
  return line;
}

void Item::appendShown(std::string& out) const {
  // Bags run to hundreds of items, so the line is put together in one piece.
  std::string_view label = "增加防御：";
  int value = addDefence;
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
  char tail[32];
  size_t size = label.size();
  std::memcpy(tail, label.data(), size);
  auto [end, error] = std::to_chars(tail + size, tail + sizeof tail - 1, value);
  (void)error;  // the label and any int fit
  *end++ = '\n';
  out += name;
  out += ' ';
  out.append(tail, end);
}
