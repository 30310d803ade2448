#include "game/travel.h"

#include <algorithm>

#include "console/colour.h"
#include "console/world_map.h"
#include "game/game.h"

namespace {

// The place a direction key leads to from this row; empty when it leads nowhere.
std::string_view target(const Directions& row, int key) {
  switch (key) {
    case 'w':
    case 'W': return row.w;
    case 'a':
    case 'A': return row.a;
    case 's':
    case 'S': return row.s;
    case 'd':
    case 'D': return row.d;
    default: return {};
  }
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
    console.print(destinationList(placeNames(listed)));
    int key = console.readKey();
    if (key == '0') return current;
    int number = key - '0';
    if (number >= 1 && number <= static_cast<int>(listed.size())) {
      return listed[static_cast<size_t>(number - 1)]->name;
    }
    console.clearScreen();
    console.print(drawWorldMap(mapStyle, current));
    console.colour(Colour::kRed, "错误！重新输入！\n");
  }
}

void moveByDirection(Console& console, std::string& name) {
  console.print("输入“ W ”以移动（按“0”返回）：\n    “ASD”\n");
  const Directions& row = directionsFrom(name);
  for (;;) {
    int key = console.readKey();
    if (key == '0') return;
    std::string_view to = target(row, key);
    if (!to.empty()) {
      name = to;
      return;
    }
  }
}

void travelCommand(Game& game) {
  game.console.print(drawWorldMap(game.mapStyle, game.name));
  if (game.mapStyle == 1) {
    game.name = travel(game.console, game.mapStyle, game.place, game.name);
  } else {
    moveByDirection(game.console, game.name);
  }
}
