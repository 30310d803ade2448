#pragma once

// The row types the content tables are written in, and what turns a row into
// the record the game plays with. Only the content builders use them.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/item.h"
#include "model/skill.h"
#include "text/width.h"

namespace content {

struct SkillRow {
  std::string_view name;
  int32_t hp = 0;
  int32_t defence = 0;
  int32_t attack = 0;
  int32_t mp = 0;
};

struct ItemRow {
  std::string_view name;
  std::string_view description;
  int16_t addAttack = 0;
  int16_t addDefence = 0;
  int16_t addHP = 0;
  int16_t addMP = 0;
  int16_t id = 0;
  int16_t cost = 0;
};

// Tables line up only if padded names really are as wide as their cells, so
// the tables are measured by the game's own rule while they are compiled.
template <typename Rows>
constexpr bool allNamesAreColumns(const Rows& rows, int width) {
  return std::all_of(rows.begin(), rows.end(),
                     [width](const auto& row) { return gbkWidth(row.name) == width; });
}

template <typename Rows>
constexpr bool hasName(const Rows& rows, std::string_view name) {
  return std::any_of(rows.begin(), rows.end(),
                     [name](const auto& row) { return row.name == name; });
}

// The row of this name; the tables are checked at compile time to hold every
// name they refer to.
template <typename Rows>
constexpr const auto& rowNamed(const Rows& rows, std::string_view name) {
  return *std::find_if(rows.begin(), rows.end(),
                       [name](const auto& row) { return row.name == name; });
}

inline Skill toSkill(const SkillRow& row) {
  return Skill(std::string(row.name), row.hp, row.defence, row.attack, row.mp);
}

inline Item toItem(const ItemRow& row) {
  return Item(std::string(row.name), std::string(row.description), row.addAttack, row.addDefence,
              row.addHP, row.addMP, row.id, row.cost);
}

}  // namespace content
