#pragma once

#include <string>
#include <string_view>

// The two world maps with the place `current` picked out in bright yellow;
// nothing at all for a name the maps do not show.
std::string drawRouteMap(std::string_view current);
std::string drawGridMap(std::string_view current);

// The map of the chosen style: 1 the route map, otherwise the grid map.
std::string drawWorldMap(int mapStyle, std::string_view current);
