#include "console/status_panel.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "console/colour.h"
#include "console/portraits.h"
#include "text/number.h"

namespace {

// The tip cell of a gauge shows the units of the percentage.
constexpr std::array<std::string_view, 10> kGaugeTips = {
    "  ", "▏", "▎", "▍", "▍", "▌", "▌", "▋", "▋", "▊",
};

// The blocks stand for whole tens of the percentage, the tip for the units,
// and one blank per missing block closes the bar.
void appendGauge(std::string& out, std::string_view label, Colour colour, int value, int max) {
  int64_t percent = max > 0 ? int64_t{value} * 100 / max : 0;
  // Health above its maximum (after a swap of equipment) still reads as a full
  // bar, never as an empty one.
  if (percent < 0) percent = 0;
  if (percent > 109) percent = 100;
  int tens = static_cast<int>(percent / 10);
  int units = static_cast<int>(percent % 10);

  constexpr std::string_view kBlocks = "▉▉▉▉▉▉▉▉▉▉";
  std::string_view blocks = kBlocks.substr(0, kBlocks.size() / 10 * static_cast<size_t>(tens));
  // Nine blanks for as many missing blocks, then the ten before the numbers.
  constexpr std::string_view kBlanks = "                   ";
  std::string_view blanks = kBlanks.substr(static_cast<size_t>(std::min(tens, 9)));
  std::string_view start = colourStart(colour);

  out += label;
  out += start;
  out += blocks;
  out += kColourEnd;
  if (tens <= 9) {
    out += start;
    out += kGaugeTips[static_cast<size_t>(units)];
    out += kColourEnd;
  }
  out += blanks;
  appendNumber(out, value);
  out += '/';
  appendNumber(out, max);
  out += '\n';
}

constexpr std::string_view kSkillBoxTop = "┌───────┬───────┬───────┐\n";
constexpr std::string_view kSkillBoxBottom = "└───────┴───────┴───────┘\n";

void appendSkillNames(std::string& out, const Person& person) {
  for (size_t slot = 0; slot < person.skills.size(); ++slot) {
    out += "│";
    appendNumber(out, static_cast<int64_t>(slot + 1));
    out += '.';
    out += person.skills[slot].name;
  }
  out += "│\n";
}

}  // namespace

std::string hpGauge(int value, int max) {
  std::string out;
  appendGauge(out, "HP:", Colour::kRed, value, max);
  return out;
}

std::string mpGauge(int value, int max) {
  std::string out;
  appendGauge(out, "MP:", Colour::kBlue, value, max);
  return out;
}

namespace {

// The level goes up at 25 experience, so that is the figure shown beside it.
void appendHeading(std::string& out, const Person& person) {
  out += "【";
  out += person.name;
  out += "】LV.";
  appendNumber(out, person.lv);
  out += " (EXP:";
  appendNumber(out, person.experience);
  out += "/25)         金币：";
  appendNumber(out, person.money);
  out += "   攻击力：";
  appendNumber(out, person.attack);
  out += "  护甲：";
  appendNumber(out, person.defence);
  out += '\n';
  out += hpGauge(person.hp, person.mhp);
  out += mpGauge(person.mp, person.mmp);
}

}  // namespace

std::string showStatus(const Person& person, char heroKey) {
  std::string out;
  out.reserve(4096);  // the portrait is the most of it
  appendHeading(out, person);
  out += drawPortrait(heroKey, true);
  out += kSkillBoxTop;
  appendSkillNames(out, person);
  out += kSkillBoxBottom;
  return out;
}
