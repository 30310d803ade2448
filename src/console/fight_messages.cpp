/*
 * Words what a fight reports, from names and numbers the caller has already settled: nothing here
 * changes a person or works out damage. Most messages are plain lines; the level-up and retry
 * screens add colour.
 */
#include "console/fight_messages.h"

#include "console/colour.h"
#include "console/status_panel.h"
#include "text/number.h"

std::string winnerMessage(const Person& winner) { return winner.name + "获得胜利!\n"; }

std::string shortOfManaMessage(const Person& caster) {
  return caster.name + "法力不足，无法释放，已切换普通攻击\n";
}

// The skill's heal, not what the health gained.
std::string healMessage(int32_t heal) {
  std::string line = "恢复生命值";
  appendNumber(line, heal);
  return line + '\n';
}

std::string skillCastMessage(const Person& caster, const Skill& skill, int64_t damage) {
  std::string line = caster.name + "释放: " + skill.name + " 造成伤害：";
  appendNumber(line, damage);
  line += " 消耗法力：";
  // The cost comes from the skill itself, not from the caster's remaining mana.
  appendNumber(line, skill.mp);
  return line + '\n';
}

std::string dropsMessage(const Item& first, const Item& second) {
  return "恭喜获得：" + first.name + ',' + second.name + '\n';
}

// Experience short of a level, a saved -2147483648 too.
std::string experienceToGoMessage(int64_t experience) {
  std::string line = "距离升级还差：";
  appendNumber(line, experience);
  return line + "经验值\n";
}

std::string levelUpScreen(const Person& person, char heroKey) {
  // The panel has to come first: the notice is placed at row 10, column 52 by a cursor move, and
  // the last move puts later text at the start of row 23.
  return showStatus(person, heroKey) + "\x1b[10;52H" + coloured(Colour::kRed, "升级啦！！！\n") +
         "\x1b[23;1H";
}

std::string anotherAttemptScreen(const Person& opponent) {
  return "挑战" + coloured(Colour::kGreen, opponent.name) +
         "失败，你已经重生\n是否撤退（N键继续，其他键撤退）\n";
}
