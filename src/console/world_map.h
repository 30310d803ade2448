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
