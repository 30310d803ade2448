#include "console/tables.h"

namespace {

std::string bagListing(const Person& person, std::string_view heading, const std::vector<Item>& bag,
                       std::string_view afterNumber) {
  std::string out = "玩家 ";
  out.reserve(64 + 48 * bag.size());
  out += person.name;
  out += heading;
  out += '\n';
  for (size_t i = 0; i < bag.size(); ++i) {
    out += std::to_string(i + 1);
    out += afterNumber;
    bag[i].appendShown(out);
  }
  return out;
}

// A number cell: three blanks, the number, its padding and two blanks.
std::string numberCell(int n) { return "   " + std::to_string(n) + padNumber(n) + "  "; }

}  // namespace

// The item numbers are what the player types to use one.
std::string showItemBag(const Person& person) {
  return bagListing(person, " 的物品背包中有：", person.itemBag, ".");
}

std::string showGearBag(const Person& person) {
  return bagListing(person, " 的装备背包中有以下物品：", person.gearBag, ". ");
}

std::string padNumber(int n) {
  if (n >= 100) return "";
  if (n >= 10) return " ";
  return "  ";
}

// The names are stored padded to the width of their column, so the table
// itself pads nothing.
std::string showSkills(const Person& person) {
  constexpr std::string_view kSeparator = "├──┼──────┼────┼────┤\n";
  std::string out = "┌──┬──────┬────┬────┐\n";
  out += "│序号│  技能名称  │技能伤害│消耗法力│\n";
  out += kSeparator;
  for (size_t slot = 0; slot < person.skills.size(); ++slot) {
    const Skill& skill = person.skills[slot];
    if (slot > 0) out += kSeparator;
    out += "│ " + std::to_string(slot + 1) + ". │" + skill.name + "│" + numberCell(skill.attack) +
           "│" + numberCell(skill.mp) + "│\n";
  }
  out += "└──┴──────┴────┴────┘\n";
  return out;
}

std::string shopPadding(int n) {
  if (n >= 100) return std::string(5, ' ');
  if (n >= 10) return std::string(6, ' ');
  return std::string(7, ' ');
}
