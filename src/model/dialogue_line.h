#pragma once

#include <string_view>

// One line of a talk with a boss.
struct DialogueLine {
  bool byBoss;  // otherwise spoken by the player, "我"
  std::string_view text;
};
