#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "content/world.h"

class Game;

// The neighbours offered by number from `current`, in their stored order. The
// road from 大唐 to 大雷音寺 is not offered; the way back is.
std::vector<const Place*> listedNeighbours(const std::vector<const Place*>& neighbours,
                                           std::string_view current);

// The numbered list of the route map: the chosen neighbour's name, or
// `current` when the player backs out with '0'. A key that picks nothing
// redraws the map of `mapStyle` and asks again.
std::string travel(Console& console, int mapStyle, const std::vector<const Place*>& neighbours,
                   std::string current);

// The grid map's step: W, A, S or D in either case along a road of the place
// `name`, or '0' to stay. Other keys are read and ignored.
void moveByDirection(Console& console, std::string& name);

// Key '5': the map of the current style with the place picked out, then the
// step of that style.
void travelCommand(Game& game);
