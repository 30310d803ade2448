#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "content/world.h"

class Game;

// The world map of `mapStyle` (1 the route map, otherwise the grid map) with
// the place `current` picked out.
std::string drawWorldMap(int mapStyle, std::string_view current);

// The neighbours offered by number from `here`, in their stored order: all
// but its hidden roads.
std::vector<const Place*> listedNeighbours(const Place& here);

// The numbered list of the route map from `here` (the place named
// `current`): the chosen neighbour's name, or `current` when the player backs
// out with '0'. A key that picks nothing redraws the map of `mapStyle` and
// asks again.
std::string travel(Console& console, int mapStyle, const Place& here, std::string current);

// The grid map's step: W, A, S or D in either case along a road of the place
// `name`, or '0' to stay. Other keys are read and ignored.
void moveByDirection(Console& console, std::string& name);

// Key '5': the map of the current style with the place picked out, then the
// step of that style.
void travelCommand(Game& game);
