/*
 * Builds a starting hero from compile-time tables and answers which name and home belong to it. A
 * key leads through heroOfKey to a row; createHero joins that row's numbers with the name at the
 * same position in kHeroNames, looks up its three skills and adds the shared items and gear.
 * homePlace goes the other way, from a name to a row. The tables are constant and createHero makes
 * a new Person on each call, so what happens to one hero never reaches the next.
 */
#include "content/heroes.h"

#include <array>
#include <string>

#include "content/table_rows.h"
#include "model/hero_names.h"

namespace {

using content::ItemRow;
using content::NameIn;
using content::SkillRow;

// clang-format off
constexpr std::array kHeroSkills = {
    SkillRow{.name = "火眼金睛    ", .defence = 1, .attack = 10, .mp = 10},
    SkillRow{.name = "七十二变    ", .hp = 10, .defence = 1, .mp = 10},
    SkillRow{.name = "凌霄齐天断  ", .defence = 1, .attack = 999, .mp = 10},
    SkillRow{.name = "巨岩破      ", .defence = 1, .attack = 10, .mp = 10},
    SkillRow{.name = "战意怒吼    ", .hp = 10, .defence = 1, .mp = 10},
    SkillRow{.name = "土魔刺      ", .defence = 1, .attack = 200, .mp = 10},
    SkillRow{.name = "半月旋      ", .defence = 1, .attack = 10, .mp = 10},
    SkillRow{.name = "毒阵        ", .hp = 10, .defence = 1, .mp = 10},
    SkillRow{.name = "木魔舞      ", .defence = 1, .attack = 200, .mp = 10},
    SkillRow{.name = "玄冰破      ", .defence = 1, .attack = 10, .mp = 10},
    SkillRow{.name = "天降甘露    ", .hp = 10, .defence = 1, .mp = 10},
    SkillRow{.name = "水魔爆      ", .defence = 1, .attack = 200, .mp = 10},
};

// The row of hero key '1' + i is kHeroes[i]; its name is kHeroNames[i].
struct HeroRow {
  std::string_view home;
  int32_t hp = 0;
  int32_t mhp = 0;
  int32_t defence = 0;
  int32_t attack = 0;
  int32_t mp = 0;
  int32_t mmp = 0;
  int32_t lv = 0;
  int32_t experience = 0;
  int32_t money = 0;
  // Each name must match a row of kHeroSkills including its trailing blanks, or the build stops.
  std::array<NameIn<kHeroSkills>, 3> skills;
};

// The rows must stand in the order of kHeroNames. The assertion below compares only the sizes, so
// two swapped rows would still compile and give each hero the other's numbers, home and skills.
constexpr std::array kHeroes = {
    HeroRow{.home = "花果山", .hp = 50, .mhp = 50, .defence = 60, .attack = 100, .mp = 100, .mmp = 100, .lv = 1, .experience = 0, .money = 10000, .skills = {"火眼金睛    ", "七十二变    ", "凌霄齐天断  "}},
    HeroRow{.home = "高老庄", .hp = 50, .mhp = 50, .defence = 6, .attack = 100, .mp = 100, .mmp = 100, .lv = 1, .experience = 0, .money = 10000, .skills = {"巨岩破      ", "战意怒吼    ", "土魔刺      "}},
    HeroRow{.home = "流沙河", .hp = 50, .mhp = 50, .defence = 6, .attack = 100, .mp = 100, .mmp = 100, .lv = 1, .experience = 0, .money = 10000, .skills = {"半月旋      ", "毒阵        ", "木魔舞      "}},
    HeroRow{.home = "大唐", .hp = 50, .mhp = 50, .defence = 6, .attack = 100, .mp = 100, .mmp = 100, .lv = 1, .experience = 0, .money = 10000, .skills = {"玄冰破      ", "天降甘露    ", "水魔爆      "}},
};

// Every hero sets out with the same pack.
constexpr std::array kStartingItems = {
    ItemRow{.name = "妙药", .description = "物品", .addMP = 300, .id = 9, .cost = 150},
    ItemRow{.name = "还魂丹", .description = "物品", .addHP = 50, .id = 3, .cost = 50},
    ItemRow{.name = "法力药剂", .description = "物品", .addMP = 20, .id = 4, .cost = 50},
};

// A row that leaves out .id or .cost passes 0 for it to the Item.
constexpr std::array kStartingGear = {
    ItemRow{.name = "马宫指环", .description = "饰品", .addDefence = 10, .addHP = 20, .addMP = 30},
    ItemRow{.name = "草木剑", .description = "武器", .addAttack = 10, .id = 2, .cost = 100},
    ItemRow{.name = "烈焰铠", .description = "防具", .addDefence = 10, .id = 1, .cost = 150},
    ItemRow{.name = "行者棍", .description = "武器", .addAttack = 10},
};
// clang-format on

static_assert(kHeroes.size() == kHeroNames.size(), "one row for each hero of kHeroNames");

// The row of a hero key; nullptr for a key other than '1' to '4'.
const HeroRow* heroOfKey(char heroKey) {
  // '1' gives 0 and '4' gives 3. '5' gives 4, which is not below the size of the table, and a
  // character before '1' is turned away by the first half of the test.
  const auto index = static_cast<size_t>(heroKey - '1');
  return heroKey >= '1' && index < kHeroes.size() ? &kHeroes[index] : nullptr;
}

// The lookup does not handle a missing name, so pass only names taken from kHeroes, which were
// checked against kHeroSkills when compiled.
Skill skillNamed(std::string_view name) {
  return content::toSkill(content::rowNamed(kHeroSkills, name));
}

}  // namespace

Person createHero(char heroKey) {
  const HeroRow* row = heroOfKey(heroKey);
  // An unknown key yields a default Person without the starting pack, not an error.
  if (row == nullptr) return Person();
  Person hero(std::string(heroName(heroKey)), row->hp, row->mhp, row->defence, row->attack, row->mp,
              row->mmp, row->lv, row->experience, row->money, skillNamed(row->skills[0]),
              skillNamed(row->skills[1]), skillNamed(row->skills[2]));
  for (const ItemRow& item : kStartingItems) hero.addItem(content::toItem(item));
  for (const ItemRow& gear : kStartingGear) hero.addGear(content::toItem(gear));
  return hero;
}

std::string_view heroName(char heroKey) {
  const HeroRow* row = heroOfKey(heroKey);
  // The row's distance from the start of kHeroes is its position, so key '3' reads kHeroNames[2].
  // This holds only for a pointer into kHeroes itself, not for one to a copy of a row.
  return row == nullptr ? std::string_view{}
                        : kHeroNames[static_cast<size_t>(row - kHeroes.data())];
}

std::optional<std::string_view> homePlace(std::string_view heroName) {
  for (size_t i = 0; i < kHeroes.size(); ++i) {
    // The match is exact, so a name with a blank after it finds no home.
    if (kHeroNames[i] == heroName) return kHeroes[i].home;
  }
  return std::nullopt;
}
