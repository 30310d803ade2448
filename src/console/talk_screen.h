#pragma once

#include <span>
#include <string>
#include <string_view>

#include "model/dialogue_line.h"

// The heading of a talk with the boss `bossName`, then its lines, each after
// the name of who speaks it: the boss's own name, or "我".
std::string talkScreen(std::string_view bossName, std::span<const DialogueLine> lines);
