#pragma once

#include <string>
#include <string_view>
#include <vector>

// The two world maps with the place `current` picked out in bright yellow;
// nothing at all for a name the maps do not show.
std::string drawRouteMap(std::string_view current);
std::string drawGridMap(std::string_view current);

// The map of the chosen style: 1 the route map, otherwise the grid map.
std::string drawWorldMap(int mapStyle, std::string_view current);

// The route map's numbered list of the places a move can reach, 1 up, then
// "0." to go back and the prompt.
std::string destinationList(const std::vector<std::string_view>& places);
