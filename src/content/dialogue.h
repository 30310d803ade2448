#pragma once

#include <span>
#include <string_view>

struct DialogueLine {
  bool byBoss;  // otherwise spoken by the player, "我"
  std::string_view text;
};

// The exchange with the boss of this exact name, or the default greeting.
std::span<const DialogueLine> scriptFor(std::string_view bossName);
