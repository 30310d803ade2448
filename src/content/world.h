#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/bosses.h"
#include "model/person.h"

// One location. A copy keeps pointing at the neighbours inside the world it
// was copied from.
struct Place {
  std::string name;
  std::string description;
  Person boss;
  std::vector<const Place*> neighbours;

  Place() = default;
  Place(std::string name, std::string description, Person boss)
      : name(std::move(name)), description(std::move(description)), boss(std::move(boss)) {}

  bool operator==(const Place&) const = default;

  void addNeighbour(const Place& place) { neighbours.push_back(&place); }
  std::string getName() const { return name; }
  std::string getDescription() const { return description; }
};

// The 21 places. Nothing is added once the links are made, so the neighbour
// pointers stay valid; moving a WorldMap keeps them valid too.
struct WorldMap {
  std::vector<Place> places;

  void add(const Place& place) { places.push_back(place); }
  void connect(int a, int b);
  // The first place with this name; an empty Place when there is none.
  const Place& find(std::string_view name) const;
};

WorldMap buildWorld(const BossRoster& roster);

inline const Place& findPlace(std::string_view name, const WorldMap& map) { return map.find(name); }

// Where the direction keys of the grid map lead from a place; empty where a
// key leads nowhere.
struct Directions {
  std::string_view place;
  std::string_view w, a, s, d;
};

// The row of this place, or nullptr for a place with none (雷音寺).
const Directions* directionsFrom(std::string_view place);
