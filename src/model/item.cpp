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
  // Bags run to hundreds of items, so the line is put together in one piece.
  char line[96];
  if (name.size() > sizeof line - 48) {
    out += name;
    out += ' ';
    out += label;
    out += std::to_string(value);
    out += '\n';
    return;
  }
  char* end = line;
  std::memcpy(end, name.data(), name.size());
  end += name.size();
  *end++ = ' ';
  std::memcpy(end, label.data(), label.size());
  end += label.size();
  end = std::to_chars(end, line + sizeof line - 1, value).ptr;  // room for any int
  *end++ = '\n';
  out.append(line, end);
}
