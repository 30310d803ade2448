/*
 * Holds the constant data of the bosses in three tables: the items they drop, the skills they use
 * and the bosses themselves. A boss row refers to its skills and drops by name through NameIn
 * fields, each tied to the table its names belong to, so both smaller tables have to stand before
 * BossRow. buildBosses later looks those names up and turns the rows into Person records, while
 * the dialogue scripts use kBosses for their own names. Being inline constexpr, the tables are
 * shared by the files that include them and can be read at compile time.
 */
#pragma once

// The guardians' tables. The world's table names each place's guardian from
// here, so it is a header; only the content builders include it.

#include <array>
#include <cstdint>
#include <string_view>

#include "content/table_rows.h"

namespace content {

// clang-format off
inline constexpr std::array kDrops = {
    ItemRow{.name = "金箍棒", .description = "武器", .addAttack = 100},
    ItemRow{.name = "灵丹", .description = "物品", .addHP = 500},
    ItemRow{.name = "蟠桃", .description = "物品", .addHP = 50},
    ItemRow{.name = "还魂丹", .description = "物品", .addMP = 50},
    ItemRow{.name = "妙药", .description = "物品", .addMP = 300},
    ItemRow{.name = "唐僧的袈裟", .description = "物品"},
    ItemRow{.name = "三股钢叉", .description = "武器", .addAttack = 10, .addHP = 50, .addMP = 10},
    ItemRow{.name = "舍利子玲珑内丹", .description = "物品", .addAttack = 20},
    ItemRow{.name = "紫金红葫芦", .description = "饰品", .addAttack = 20, .addDefence = 20, .addHP = 50, .addMP = 20},
    ItemRow{.name = "三昧真火", .description = "物品", .addAttack = 20, .addDefence = 15, .addHP = 50, .addMP = 25},
    ItemRow{.name = "芭蕉扇", .description = "物品"},
    ItemRow{.name = "佛经", .description = "物品"},
};

// The blanks are part of a name and fill it to twelve columns: 回复 takes four and has eight blanks,
// 吐白花蛇草水 fills all twelve. showSkills prints names as they are, so a shorter one would shift its
// row. A boss row has to spell a name with the same blanks. Fields left out stay zero, and those
// given have to keep the order of their declaration. Several bosses share a row, so new numbers
// for 回复 change each boss that lists it.
inline constexpr std::array kBossSkills = {
    SkillRow{.name = "强力一击    ", .attack = 30, .mp = 10},
    SkillRow{.name = "防守反击    ", .defence = 10, .attack = 50, .mp = 10},
    SkillRow{.name = "回复        ", .hp = 50, .mp = 10},
    SkillRow{.name = "大雨洪流    ", .attack = 88, .mp = 20},
    SkillRow{.name = "放火烧山    ", .attack = 55, .mp = 20},
    SkillRow{.name = "趁火打劫    ", .attack = 99, .mp = 20},
    SkillRow{.name = "吐白花蛇草水", .attack = 75, .mp = 20},
    SkillRow{.name = "变身        ", .attack = 50, .mp = 30},
    SkillRow{.name = "大黄风      ", .attack = 120, .mp = 47},
    SkillRow{.name = "袖里乾坤    ", .attack = 130, .mp = 20},
    SkillRow{.name = "地仙妙法    ", .hp = 150, .mp = 20},
    SkillRow{.name = "蘸钢        ", .attack = 150, .mp = 20},
    SkillRow{.name = "满堂        ", .hp = 100, .mp = 20},
    SkillRow{.name = "震天鼓      ", .attack = 200, .mp = 10},
    SkillRow{.name = "火云术      ", .attack = 250, .mp = 15},
    SkillRow{.name = "芭蕉宝扇    ", .attack = 250, .mp = 10},
    SkillRow{.name = "缠绕        ", .attack = 140, .mp = 70},
    SkillRow{.name = "月光        ", .attack = 350, .mp = 50},
    SkillRow{.name = "突跃影      ", .attack = 200, .mp = 66},
    SkillRow{.name = "千手        ", .attack = 200, .mp = 66},
    SkillRow{.name = "真佛        ", .hp = 600, .mp = 66},
    SkillRow{.name = "如来        ", .attack = 400, .mp = 100},
};

// A boss enters every fight at full health and mana, so one number serves for both.
struct BossRow {
  // The key by which scriptFor and BossRoster::byName find a boss, compared as exact text, so the
  // bracketed part of 玉兔（异化版） belongs to it.
  std::string_view name;
  int32_t mhp = 0;
  // Full mana. It covers the dearest skill of each boss at least once; the closest is 东海龙王, with
  // 30 against the 20 of 大雨洪流.
  int32_t mmp = 0;
  int32_t defence = 0;
  int32_t attack = 0;
  int32_t experience = 0;
  int32_t money = 0;
  // Order counts: the names fill skill slots 0 to 2 of the Person. For 黄风怪 the last one, 防守反击,
  // ends up as skills[2].
  std::array<NameIn<kBossSkills>, 3> skills;
  // Both go into the boss's itemBag in this order, so 三股钢叉 is itemBag[0] for 黄风怪.
  std::array<NameIn<kDrops>, 2> drops;
};

// The order of the rows is the order of the roster, and the roster's test lists it name by name,
// so a row that is added or moved has to be changed there as well. Names must differ, which a
// static_assert in the roster's source checks. A script is optional: a boss without one gets the
// common greeting. Zero is a valid reward, as the last row shows with its experience and money.
inline constexpr std::array kBosses = {
    BossRow{.name = "六耳猕猴", .mhp = 100, .mmp = 30, .defence = 5, .attack = 15, .experience = 20, .money = 20, .skills = {"强力一击    ", "防守反击    ", "回复        "}, .drops = {"还魂丹", "蟠桃"}},
    BossRow{.name = "东海龙王", .mhp = 90, .mmp = 30, .defence = 5, .attack = 50, .experience = 51, .money = 23, .skills = {"大雨洪流    ", "强力一击    ", "回复        "}, .drops = {"金箍棒", "蟠桃"}},
    BossRow{.name = "金池长老", .mhp = 300, .mmp = 50, .defence = 5, .attack = 25, .experience = 30, .money = 88, .skills = {"放火烧山    ", "强力一击    ", "回复        "}, .drops = {"唐僧的袈裟", "蟠桃"}},
    BossRow{.name = "熊黑", .mhp = 150, .mmp = 60, .defence = 10, .attack = 70, .experience = 55, .money = 70, .skills = {"趁火打劫    ", "防守反击    ", "回复        "}, .drops = {"蟠桃", "还魂丹"}},
    BossRow{.name = "白衣修士", .mhp = 100, .mmp = 60, .defence = 30, .attack = 30, .experience = 35, .money = 70, .skills = {"吐白花蛇草水", "强力一击    ", "回复        "}, .drops = {"蟠桃", "还魂丹"}},
    BossRow{.name = "灵虚子", .mhp = 100, .mmp = 60, .defence = 10, .attack = 50, .experience = 40, .money = 80, .skills = {"变身        ", "防守反击    ", "回复        "}, .drops = {"蟠桃", "还魂丹"}},
    BossRow{.name = "黄风怪", .mhp = 200, .mmp = 110, .defence = 5, .attack = 100, .experience = 50, .money = 10, .skills = {"大黄风      ", "强力一击    ", "防守反击    "}, .drops = {"三股钢叉", "还魂丹"}},
    BossRow{.name = "镇元子", .mhp = 300, .mmp = 130, .defence = 15, .attack = 130, .experience = 65, .money = 10, .skills = {"袖里乾坤    ", "地仙妙法    ", "回复        "}, .drops = {"蟠桃", "还魂丹"}},
    BossRow{.name = "白骨精", .mhp = 300, .mmp = 160, .defence = 20, .attack = 80, .experience = 25, .money = 10, .skills = {"强力一击    ", "防守反击    ", "回复        "}, .drops = {"蟠桃", "还魂丹"}},
    BossRow{.name = "黄袍怪", .mhp = 450, .mmp = 190, .defence = 15, .attack = 100, .experience = 30, .money = 20, .skills = {"蘸钢        ", "满堂        ", "回复        "}, .drops = {"舍利子玲珑内丹", "还魂丹"}},
    BossRow{.name = "金银双角", .mhp = 500, .mmp = 200, .defence = 10, .attack = 125, .experience = 60, .money = 30, .skills = {"强力一击    ", "防守反击    ", "回复        "}, .drops = {"紫金红葫芦", "还魂丹"}},
    BossRow{.name = "红孩儿", .mhp = 500, .mmp = 220, .defence = 0, .attack = 155, .experience = 50, .money = 50, .skills = {"震天鼓      ", "火云术      ", "回复        "}, .drops = {"三昧真火", "还魂丹"}},
    BossRow{.name = "铁扇公主", .mhp = 600, .mmp = 250, .defence = 20, .attack = 180, .experience = 75, .money = 30, .skills = {"芭蕉宝扇    ", "强力一击    ", "回复        "}, .drops = {"蟠桃", "芭蕉扇"}},
    BossRow{.name = "蜘蛛精", .mhp = 600, .mmp = 320, .defence = 10, .attack = 140, .experience = 75, .money = 20, .skills = {"缠绕        ", "防守反击    ", "回复        "}, .drops = {"蟠桃", "灵丹"}},
    BossRow{.name = "白龙马", .mhp = 800, .mmp = 350, .defence = 40, .attack = 210, .experience = 50, .money = 10, .skills = {"强力一击    ", "防守反击    ", "回复        "}, .drops = {"蟠桃", "妙药"}},
    BossRow{.name = "辟尘大王", .mhp = 800, .mmp = 370, .defence = 20, .attack = 235, .experience = 50, .money = 20, .skills = {"强力一击    ", "防守反击    ", "回复        "}, .drops = {"灵丹", "还魂丹"}},
    BossRow{.name = "避暑大王", .mhp = 800, .mmp = 380, .defence = 60, .attack = 260, .experience = 50, .money = 10, .skills = {"强力一击    ", "防守反击    ", "回复        "}, .drops = {"蟠桃", "还魂丹"}},
    BossRow{.name = "玉兔（异化版）", .mhp = 1234, .mmp = 321, .defence = 30, .attack = 300, .experience = 200, .money = 200, .skills = {"突跃影      ", "月光        ", "回复        "}, .drops = {"妙药", "灵丹"}},
    BossRow{.name = "如来佛祖（黑化版）", .mhp = 2000, .mmp = 600, .defence = 200, .attack = 80, .experience = 0, .money = 0, .skills = {"千手        ", "真佛        ", "如来        "}, .drops = {"妙药", "佛经"}},
};
// clang-format on

}  // namespace content
