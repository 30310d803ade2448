#include "console/fight_panels.h"

#include "console/colour.h"
#include "console/portraits.h"
#include "console/status_panel.h"
#include "text/number.h"

namespace {

void appendNameLine(std::string& out, const Person& person) {
  out += "【";
  out += person.name;
  out += "】LV.";
  appendNumber(out, person.lv);
  out += '\n';
}

// The three skills on one line, each after its number: `label` before the
// number, `mark` after it.
void appendSkills(std::string& out, const Person& person, std::string_view label,
                  std::string_view mark) {
  for (size_t slot = 0; slot < person.skills.size(); ++slot) {
    out += label;
    appendNumber(out, static_cast<int64_t>(slot + 1));
    out += mark;
    out += person.skills[slot].name;
  }
  out += '\n';
}

// The player's panel from column 1: name and level, both gauges, the skills.
void appendFighter(std::string& out, const Person& person) {
  appendNameLine(out, person);
  out += hpGauge(person.hp, person.mhp);
  out += mpGauge(person.mp, person.mmp);
  appendSkills(out, person, "技能", "：");
}

// The same four lines for the opponent, at column 63 of rows 1 to 4.
void appendOpponent(std::string& out, const Person& person) {
  out += "\x1b[1;63H";
  appendNameLine(out, person);
  out += "\x1b[2;63H";
  out += hpGauge(person.hp, person.mhp);
  out += "\x1b[3;63H";
  out += mpGauge(person.mp, person.mmp);
  out += "\x1b[4;63H";
  appendSkills(out, person, "技能", "：");
}

}  // namespace

std::string battleMenu(const Person& player) {
  std::string out;
  appendColoured(out, Colour::kBrightYellow, "A.普通攻击\n");
  out += colourStart(Colour::kBrightYellow);
  appendSkills(out, player, "", ".");
  out += kColourEnd;
  appendColoured(out, Colour::kBrightYellow, "P.使用道具    0.逃跑");
  return out;
}

std::string fightPanels(const Person& player, const Person& opponent, char heroKey) {
  std::string out;
  out.reserve(4096);  // the picture is the most of it
  appendFighter(out, player);
  out += '\n';
  appendOpponent(out, opponent);
  out += showPortrait(heroKey);
  return out;
}
