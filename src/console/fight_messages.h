#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/item.h"
#include "model/person.h"

// What a fight says under its panels, a line each, and the screens it ends
// with. The next turn's screen wipes the lines without a pause.
std::string winnerMessage(const Person& winner);
std::string shortOfManaMessage(const Person& caster);
std::string healMessage(int32_t heal);
std::string skillCastMessage(const Person& caster, const Skill& skill, int64_t damage);
inline constexpr std::string_view kFledMessage = "已撤离\n";
// After a victory: the drops when they fall, then how far the next level is,
// or the level-up screen (the status panel with its notice), then the pause.
std::string dropsMessage(const Item& first, const Item& second);
std::string experienceToGoMessage(int64_t experience);
std::string levelUpScreen(const Person& person, char heroKey);
inline constexpr std::string_view kVictoryPause = "按下任意键返回…";
// After a defeat or a flight: the question, and the word of leaving.
std::string anotherAttemptScreen(const Person& opponent);
inline constexpr std::string_view kLeftFightMessage = "你已经退出战斗\n";
