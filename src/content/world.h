#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/bosses.h"
#include "model/map_art.h"
#include "model/person.h"

// One location. A copy keeps pointing at the neighbours inside the world it
// was copied from.
struct Place {
  std::string name;
  std::string description;
  Person boss;
  // Every road from here, in the order of the travel list.
  std::vector<const Place*> neighbours;
  // The roads among `neighbours` that the travel list does not offer from
  // here (the way back from the other end is offered).
  std::vector<const Place*> hiddenRoads;

  Place() = default;
  Place(std::string name, std::string description, Person boss)
      : name(std::move(name)), description(std::move(description)), boss(std::move(boss)) {}

  bool operator==(const Place&) const = default;
};

// The places, built once with their roads. The roads point into `places`, so
// a world is never copied (the copy's roads would lead into the original)
// and nothing is added to it; moving it keeps the roads valid.
struct WorldMap {
  std::vector<Place> places;

  WorldMap() = default;
  WorldMap(const WorldMap&) = delete;
  WorldMap& operator=(const WorldMap&) = delete;
  WorldMap(WorldMap&&) = default;
  WorldMap& operator=(WorldMap&&) = default;

  // The place of this name. Every name the game looks up is a place of the
  // tables: any other is a fault in the game (std::logic_error).
  const Place& find(std::string_view name) const;
};

WorldMap buildWorld(const BossRoster& roster);

inline const Place& findPlace(std::string_view name, const WorldMap& map) { return map.find(name); }

// Where the direction keys of the grid map lead from a place; empty where a
// key leads nowhere.
struct Directions {
  std::string_view place;
  std::string_view w = {}, a = {}, s = {}, d = {};  // empty: no road that way

  bool operator==(const Directions&) const = default;
};

// The row of this place; like `WorldMap::find`, a name no place has stops the game.
const Directions& directionsFrom(std::string_view place);

// The picture of a world map: 1 the route map, any other style the grid map.
const MapArt& worldMapArt(int mapStyle);
