#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/map_art.h"

// A world map with the place `current` picked out in bright yellow, the rest
// of its picture in cyan inside a plain frame; nothing at all for a name the
// map has no label for.
std::string drawMap(const MapArt& art, std::string_view current);

// The route map's numbered list of the places a move can reach, 1 up, then
// "0." to go back and the prompt.
std::string destinationList(const std::vector<std::string_view>& places);

// A key the route map's list does not offer: said in red under the map drawn
// again, and the list follows.
std::string wrongDestinationMessage();
// The grid map's prompt under the map.
inline constexpr std::string_view kGridPrompt = "输入“ W ”以移动（按“0”返回）：\n    “ASD”\n";
