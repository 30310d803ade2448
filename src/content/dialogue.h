#pragma once

#include <span>
#include <string_view>

#include "model/dialogue_line.h"

// The exchange with the boss of this exact name, or the default greeting.
std::span<const DialogueLine> scriptFor(std::string_view bossName);
