/*
 * Draws the world map and moves the player one road along it, in one of two ways. travelCommand
 * draws the map and hands over to the step of its style: style 1 offers numbered neighbours and
 * returns the chosen name, the other styles read a direction and overwrite the name in place. Both
 * steps deal only in place names, and backing out leaves the name as it was.
 */
#include "game/travel.h"

#include <algorithm>

#include "console/screen_keys.h"
#include "console/world_map.h"
#include "game/game.h"

namespace {

// The place a direction leads to from this row; empty when it leads nowhere.
std::string_view target(const Directions& row, GridAction direction) {
  switch (direction) {
    case GridAction::kNorth: return row.w;
    case GridAction::kWest: return row.a;
    case GridAction::kSouth: return row.s;
    case GridAction::kEast: return row.d;
    case GridAction::kBack: break;
  }
  return {};
}

std::vector<std::string_view> placeNames(const std::vector<const Place*>& places) {
  std::vector<std::string_view> names;
  for (const Place* place : places) names.push_back(place->name);
  return names;
}

}  // namespace

std::string drawWorldMap(int mapStyle, std::string_view current) {
  return drawMap(worldMapArt(mapStyle), current);
}

std::vector<const Place*> listedNeighbours(const Place& here) {
  std::vector<const Place*> listed;
  for (const Place* neighbour : here.neighbours) {
    // Neighbours are compared by address, so both lists have to point at the same Place objects.
    if (std::find(here.hiddenRoads.begin(), here.hiddenRoads.end(), neighbour) !=
        here.hiddenRoads.end()) {
      continue;
    }
    listed.push_back(neighbour);
  }
  return listed;
}

std::string travel(Console& console, int mapStyle, const Place& here, std::string current) {
  const std::vector<const Place*> listed = listedNeighbours(here);
  for (;;) {
    console.show(destinationList(placeNames(listed)));
    const int key = console.readKey();
    std::optional<RouteAction> action = actionOf(kRouteKeys, key);
    if (action == RouteAction::kBack) return current;
    // The number has to fall within this list: with four places offered, '5' goes on to the redraw
    // below.
    if (action == RouteAction::kDestination && keyNumber(key) <= static_cast<int>(listed.size())) {
      return listed[static_cast<size_t>(keyNumber(key) - 1)]->name;
    }
    console.clearScreen();
    console.show(drawWorldMap(mapStyle, current));
    console.show(wrongDestinationMessage());
  }
}

void moveByDirection(Console& console, std::string& name) {
  console.show(kGridPrompt);
  const Directions& row = directionsFrom(name);
  for (;;) {
    std::optional<GridAction> action = actionOf(kGridKeys, console.readKey());
    if (!action) continue;
    if (*action == GridAction::kBack) return;
    std::string_view to = target(row, *action);
    // An empty target means no road that way, and the loop reads on without a word.
    if (!to.empty()) {
      name = to;
      return;
    }
  }
}

void travelCommand(Game& game) {
  game.console.show(drawWorldMap(game.mapStyle, game.name));
  if (game.mapStyle == 1) {
    game.name = travel(game.console, game.mapStyle, game.place, game.name);
  } else {
    moveByDirection(game.console, game.name);
  }
}
