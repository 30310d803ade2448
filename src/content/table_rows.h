#pragma once

// The row types the content tables are written in, and what turns a row into
// the record the game plays with. Only the content builders use them.
//
// A table row that refers to another table does so by name, and the name is
// looked up while the row is compiled: a row naming nothing, or a padded name
// as wide as no cell, stops the build with an error on that row's line.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/item.h"
#include "model/skill.h"
#include "text/width.h"

namespace content {

template <typename Rows>
constexpr bool hasName(const Rows& rows, std::string_view name) {
  return std::any_of(rows.begin(), rows.end(),
                     [name](const auto& row) { return std::string_view(row.name) == name; });
}

// The row of this name; every name a table holds is checked when it is
// compiled (`NameIn`), so the row is there.
template <typename Rows>
constexpr const auto& rowNamed(const Rows& rows, std::string_view name) {
  return *std::find_if(rows.begin(), rows.end(),
                       [name](const auto& row) { return std::string_view(row.name) == name; });
}

// The name of a row of `kTable`, written as text in another table.
template <const auto& kTable>
struct NameIn {
  std::string_view name;
  consteval NameIn(const char* text) : name(text) {
    if (!hasName(kTable, name)) throw "this name is in no row of the table it refers to";
  }
  constexpr operator std::string_view() const { return name; }
};

// Stops the build on a padded name that does not fill its cell. The
// compiler's message names the row's line and its text (GCC and Clang write
// a Chinese text as octal escapes; Clang also shows the row's source line),
// and Clang gives the call's values: the text, the columns it has and the
// columns of its cell.
constexpr void expectCellWidth(const char* text, int columns, int cellColumns) {
  (void)text;
  if (columns != cellColumns) throw "this name is not as wide as its cell";
}

// A name padded with blanks to fill a cell of `kColumns` columns (measured
// by the game's width rule), so that the tables line up.
template <int kColumns>
struct PaddedName {
  std::string_view name;
  consteval PaddedName(const char* text) : name(text) {
    expectCellWidth(text, gbkWidth(name), kColumns);
  }
  constexpr operator std::string_view() const { return name; }
};

// A check over a whole table gives the position of the first row that breaks
// it, or -1 for none; `static_assert(content::noRowBreaks<check()>())` then
// fails with that position in the compiler's message ("noRowBreaks<7>" is
// the eighth row).
template <int kRow>
constexpr bool noRowBreaks() {
  static_assert(kRow < 0, "the row at position kRow (from 0) breaks the check that calls this");
  return true;
}

// Skill names fill the twelve-column cells of the skill boxes.
struct SkillRow {
  PaddedName<12> name;
  int32_t hp = 0;
  int32_t defence = 0;
  int32_t attack = 0;
  int32_t mp = 0;
};

template <typename Name>
struct ItemRowOf {
  Name name;
  std::string_view description;
  int16_t addAttack = 0;
  int16_t addDefence = 0;
  int16_t addHP = 0;
  int16_t addMP = 0;
  int16_t id = 0;
  int16_t cost = 0;
};
using ItemRow = ItemRowOf<std::string_view>;
// The shop's goods fill the fourteen-column cells of its grid.
using GoodRow = ItemRowOf<PaddedName<14>>;

inline Skill toSkill(const SkillRow& row) {
  return Skill(std::string(row.name.name), row.hp, row.defence, row.attack, row.mp);
}

template <typename Name>
Item toItem(const ItemRowOf<Name>& row) {
  return Item(std::string(std::string_view(row.name)), std::string(row.description), row.addAttack,
              row.addDefence, row.addHP, row.addMP, row.id, row.cost);
}

}  // namespace content
