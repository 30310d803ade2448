#include "console/tables.h"

#include "text/number.h"

namespace {

// The blanks after a number in a skill-table cell.
std::string_view numberPadding(int n) {
  if (n >= 100) return "";
  if (n >= 10) return " ";
  return "  ";
}

// A number cell: three blanks, the number, its padding and two blanks.
void appendNumberCell(std::string& out, int n) {
  out += "   ";
  appendNumber(out, n);
  out += numberPadding(n);
  out += "  ";
}

constexpr std::string_view kSkillsHead =
    "┌──┬──────┬────┬────┐\n"
    "│序号│  技能名称  │技能伤害│消耗法力│\n"
    "├──┼──────┼────┼────┤\n";
constexpr std::string_view kSkillsSeparator = "├──┼──────┼────┼────┤\n";
constexpr std::string_view kSkillsFoot = "└──┴──────┴────┴────┘\n";

void appendSkillRow(std::string& out, size_t slot, const Skill& skill) {
  out += "│ ";
  appendNumber(out, static_cast<int64_t>(slot + 1));
  out += ". │";
  out += skill.name;
  out += "│";
  appendNumberCell(out, skill.attack);
  out += "│";
  appendNumberCell(out, skill.mp);
  out += "│\n";
}

// The three rows and the separators between them.
void appendSkillRows(std::string& out, const Person& person) {
  for (size_t slot = 0; slot < person.skills.size(); ++slot) {
    if (slot > 0) out += kSkillsSeparator;
    appendSkillRow(out, slot, person.skills[slot]);
  }
}

}  // namespace

// The names are stored padded to the width of their column, so the table
// itself pads nothing.
std::string showSkills(const Person& person) {
  std::string out(kSkillsHead);
  appendSkillRows(out, person);
  out += kSkillsFoot;
  return out;
}

std::string shopPadding(int n) {
  if (n >= 100) return std::string(5, ' ');
  if (n >= 10) return std::string(6, ' ');
  return std::string(7, ' ');
}
