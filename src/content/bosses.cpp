#include "content/bosses.h"

#include <stdexcept>
#include <string>

#include "content/boss_table.h"

namespace {

using content::kBosses;
using content::kBossSkills;
using content::kDrops;

// The position of the first boss whose name an earlier boss has, or -1: the
// places find their guardian by name.
constexpr int bossNamedTwice() {
  for (size_t i = 0; i < kBosses.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      if (kBosses[i].name == kBosses[j].name) return static_cast<int>(i);
    }
  }
  return -1;
}
// The position is a template argument, so the search has to run at compile time.
static_assert(content::noRowBreaks<bossNamedTwice()>(), "two bosses have one name");

Skill skillNamed(std::string_view name) {
  return content::toSkill(content::rowNamed(kBossSkills, name));
}

Item dropNamed(std::string_view name) { return content::toItem(content::rowNamed(kDrops, name)); }

}  // namespace

const Person& BossRoster::byName(std::string_view name) const {
  for (const Person& boss : bosses) {
    if (boss.name == name) return boss;
  }
  // Every boss looked up is named in the tables (a place's guardian), so
  // any other name is a fault in the game, as an unknown place is, instead
  // of a fight with an empty boss.
  throw std::logic_error("no boss is named \"" + std::string(name) + "\"");
}

BossRoster buildBosses() {
  BossRoster roster;
  roster.bosses.reserve(kBosses.size());
  for (const content::BossRow& row : kBosses) {
    // Arguments go by position: mhp and mmp stand twice, for the current and the full value, and
    // the 0 is the level.
    roster.bosses.emplace_back(
        std::string(row.name), row.mhp, row.mhp, row.defence, row.attack, row.mmp, row.mmp, 0,
        row.experience, row.money, skillNamed(row.skills[0]), skillNamed(row.skills[1]),
        skillNamed(row.skills[2]), dropNamed(row.drops[0]), dropNamed(row.drops[1]));
  }
  return roster;
}
