#include "console/tables.h"

namespace {

// A number cell: three blanks, the number, its padding and two blanks.
std::string numberCell(int n) { return "   " + std::to_string(n) + padNumber(n) + "  "; }

}  // namespace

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
