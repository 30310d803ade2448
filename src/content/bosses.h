#pragma once

#include <string_view>
#include <vector>

#include "model/person.h"

// The guardians, in the order of their table. The world takes a copy
// of each for the places it guards.
struct BossRoster {
  std::vector<Person> bosses;

  // The record with this name; a name no boss has is a fault in the
  // game (std::logic_error).
  const Person& byName(std::string_view name) const;
};

BossRoster buildBosses();
