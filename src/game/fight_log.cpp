/*
 * Builds the sentences of the fight log and keeps the newest of them. The line builders change
 * nothing: they read the persons, skill or item as they stand and return one finished sentence. A
 * line that tells what is left, such as health, mana or money, is therefore right only if it is
 * built after the blow, item or purchase has been applied. FightLog::record then passes the
 * sentence to the sink and stores it.
 */
#include "game/fight_log.h"

#include <algorithm>

#include "text/number.h"
#include "text/width.h"

namespace {

// Drops only the blanks at the end, so a sword padded for the tables as "草木剑        " reads "草木剑"
// inside a sentence.
void appendName(std::string& out, std::string_view name) { out += trimTrailingBlanks(name); }

void appendHealthLeft(std::string& out, const Person& person) {
  appendName(out, person.name);
  out += "剩余生命值：";
  // Health of -4 is written as 0; the person itself keeps its value.
  appendNumber(out, std::max(person.hp, 0));
}

void appendFraction(std::string& out, int64_t value, int64_t maximum) {
  appendNumber(out, value);
  out += '/';
  appendNumber(out, maximum);
}

// What an item gives, in the words of the bag's listing.
void appendEffect(std::string& out, const Item& item) {
  const struct {
    std::string_view label;
    int value;
  } bonuses[] = {{"增加攻击：", item.addAttack},
                 {"增加防御：", item.addDefence},
                 {"增加血量：", item.addHP},
                 {"增加法力：", item.addMP}};
  bool any = false;
  for (const auto& bonus : bonuses) {
    // A bonus of 0 is left out, so a peach that only adds 50 health gives "增加血量：50" and nothing
    // about attack, defence or mana.
    if (bonus.value == 0) continue;
    // The separator goes before each bonus but the first, which keeps one from trailing at the
    // end.
    if (any) out += "、";
    out += bonus.label;
    appendNumber(out, bonus.value);
    any = true;
  }
  if (!any) out += "没有效果";
}

}  // namespace

void FightLog::record(std::string line) {
  // The sink comes first because the next statement moves the string away, after which its content
  // can't be relied on. The log does not own the sink, so the sink must stay alive for as long as
  // it is set.
  if (sink_ != nullptr) sink_->event(line);
  lines_.push_back(std::move(line));
  // One line in and at most one out is enough to hold the size at kKept: the 201st line pushes out
  // the first.
  if (lines_.size() > kKept) lines_.pop_front();
}

std::string challengeLine(const Person& player, const Person& opponent, std::string_view place) {
  std::string line;
  appendName(line, player.name);
  line += "在";
  line += place;
  line += "挑战";
  appendName(line, opponent.name);
  return line;
}

std::string anotherAttemptLine(const Person& player, const Person& opponent) {
  std::string line;
  appendName(line, player.name);
  line += "再次挑战";
  appendName(line, opponent.name);
  return line;
}

// `damage` is the final figure, already doubled where that applies, and is printed as given. With
// `doubled` set, a damage of 2 gets the double-damage wording, while 0 gets the plain one.
std::string normalBlowLine(const Person& striker, const Person& target, int64_t damage,
                           bool doubled) {
  std::string line;
  appendName(line, striker.name);
  line += "普通攻击";
  appendName(line, target.name);
  // A doubled blow that armour stopped doubled nothing.
  line += doubled && damage > 0 ? "，双倍伤害！造成伤害：" : "，造成伤害：";
  appendNumber(line, damage);
  line += "，";
  appendHealthLeft(line, target);
  return line;
}

std::string skillBlowLine(const Person& caster, const Person& target, const Skill& skill,
                          int64_t damage) {
  std::string line;
  appendName(line, caster.name);
  line += "对";
  appendName(line, target.name);
  line += "释放：";
  appendName(line, skill.name);
  line += "，造成伤害：";
  appendNumber(line, damage);
  line += "，消耗法力：";
  appendNumber(line, skill.mp);
  line += "，";
  appendHealthLeft(line, target);
  return line;
}

// The amount told is the skill's own skill.hp, not the difference in the caster's health; the
// health left at the end is the caster's current one.
std::string healLine(const Person& caster, const Skill& skill) {
  std::string line;
  appendName(line, caster.name);
  line += "释放：";
  appendName(line, skill.name);
  line += "，恢复生命值";
  appendNumber(line, skill.hp);
  line += "，消耗法力：";
  appendNumber(line, skill.mp);
  line += "，";
  appendHealthLeft(line, caster);
  return line;
}

std::string shortOfManaLine(const Person& caster, const Skill& skill) {
  std::string line;
  appendName(line, caster.name);
  line += "法力不足，无法释放：";
  appendName(line, skill.name);
  line += "，已切换普通攻击";
  return line;
}

// The effect comes from the item, the figures after it from the user. A peach of 50 taken at 30 of
// 100 health reads "增加血量：50" and then "80/100".
std::string itemLine(const Person& user, const Item& item) {
  std::string line;
  appendName(line, user.name);
  line += "使用了";
  appendName(line, item.name);
  line += "：";
  appendEffect(line, item);
  line += "，现在生命值：";
  appendFraction(line, user.hp, user.mhp);
  line += "，法力值：";
  appendFraction(line, user.mp, user.mmp);
  line += "，攻击：";
  appendNumber(line, user.attack);
  line += "，防御：";
  appendNumber(line, user.defence);
  return line;
}

std::string fledLine(const Person& player, const Person& opponent) {
  std::string line;
  appendName(line, player.name);
  line += "逃离了与";
  appendName(line, opponent.name);
  line += "的战斗";
  return line;
}

std::string defeatLine(const Person& player, const Person& opponent) {
  std::string line;
  appendName(line, player.name);
  line += "被";
  appendName(line, opponent.name);
  line += "打败了";
  return line;
}

std::string leftFightLine(const Person& player) {
  std::string line;
  appendName(line, player.name);
  line += "退出了战斗";
  return line;
}

// The coins are passed in because they need not equal what the opponent carries, while the
// experience is read from the opponent. With `drops` set, entries 0 and 1 of the opponent's bag
// are read, so it must hold at least two items.
std::string victoryLine(const Person& player, const Person& opponent, int64_t coins, bool drops) {
  std::string line;
  appendName(line, player.name);
  line += "战胜了";
  appendName(line, opponent.name);
  line += "！获得金币：";
  appendNumber(line, coins);
  line += "，经验值：";
  appendNumber(line, opponent.experience);
  if (drops) {
    line += "，恭喜获得：";
    appendName(line, opponent.itemBag[0].name);
    line += ',';
    appendName(line, opponent.itemBag[1].name);
  }
  return line;
}

std::string levelUpLine(const Person& player, int64_t levels) {
  std::string line;
  appendName(line, player.name);
  line += "升级啦！！！";
  // A single level gets no count; two at once, ending at level 3, give "连升2级，现在是LV.3".
  if (levels > 1) {
    line += "连升";
    appendNumber(line, levels);
    line += "级，";
  }
  line += "现在是LV.";
  appendNumber(line, player.lv);
  return line;
}

std::string purchaseLine(const Person& player, const Item& good) {
  std::string line;
  appendName(line, player.name);
  line += "购买了";
  appendName(line, good.name);
  line += "，花费金币：";
  appendNumber(line, good.cost);
  line += "，剩余金币：";
  appendNumber(line, player.money);
  return line;
}

// Shows price and money side by side; `player` is expected with its money untouched by the refused
// purchase.
std::string refusedPurchaseLine(const Person& player, const Item& good) {
  std::string line;
  appendName(line, player.name);
  line += "想购买";
  appendName(line, good.name);
  line += "（价格：";
  appendNumber(line, good.cost);
  line += "），金钱不足，购买失败！剩余金币：";
  appendNumber(line, player.money);
  return line;
}
