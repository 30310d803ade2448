#pragma once

#include <string>
#include <string_view>

// The exploring screen under its map: where the player is and who guards it,
// then the command line.
std::string placeLines(std::string_view place, std::string_view description,
                       std::string_view guardian);
std::string exploreCommands();

// The character menu's and the equipment menu's lines under the status panel.
inline constexpr std::string_view kCharacterMenu = "1.技能  2.装备  0.返回";
inline constexpr std::string_view kEquipmentMenu = "1.穿戴装备  2.调整装备  3.查看装备  0.返回";

// A save that could not be written: its heading, then what failed and why.
std::string saveFailedMessage(std::string_view heading, std::string_view reason);
