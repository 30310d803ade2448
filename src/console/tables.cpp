#include "console/tables.h"

#include <charconv>

namespace {

std::string bagListing(const Person& person, std::string_view heading, const std::vector<Item>& bag,
                       std::string_view afterNumber) {
  std::string out = "玩家 ";
  out.reserve(64 + 48 * bag.size());
  out += person.name;
  out += heading;
  out += '\n';
  char number[24];  // room for any size_t
  for (size_t i = 0; i < bag.size(); ++i) {
    out.append(number, std::to_chars(number, number + sizeof number, i + 1).ptr);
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

namespace {

constexpr std::string_view kSkillsHead =
    "┌──┬──────┬────┬────┐\n"
    "│序号│  技能名称  │技能伤害│消耗法力│\n"
    "├──┼──────┼────┼────┤\n";
constexpr std::string_view kSkillsSeparator = "├──┼──────┼────┼────┤\n";
constexpr std::string_view kSkillsFoot = "└──┴──────┴────┴────┘\n";

std::string skillRow(size_t slot, const Skill& skill) {
  return "│ " + std::to_string(slot + 1) + ". │" + skill.name + "│" + numberCell(skill.attack) +
         "│" + numberCell(skill.mp) + "│\n";
}

}  // namespace

// The names are stored padded to the width of their column, so the table
// itself pads nothing.
std::string showSkills(const Person& person) {
  std::string out(kSkillsHead);
  for (size_t slot = 0; slot < person.skills.size(); ++slot) {
    if (slot > 0) out += kSkillsSeparator;
    out += skillRow(slot, person.skills[slot]);
  }
  out += kSkillsFoot;
  return out;
}

void printSkills(Console& console, const Person& person) {
  console.printPicture(kSkillsHead);
  for (size_t slot = 0; slot < person.skills.size(); ++slot) {
    if (slot > 0) console.printPicture(kSkillsSeparator);
    console.print(skillRow(slot, person.skills[slot]));
  }
  console.printPicture(kSkillsFoot);
}

std::string shopPadding(int n) {
  if (n >= 100) return std::string(5, ' ');
  if (n >= 10) return std::string(6, ' ');
  return std::string(7, ' ');
}
