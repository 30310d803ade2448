#pragma once

// A failed comparison of places prints the place, its roads by name and its
// guardian, instead of the bytes of the object.

#include <algorithm>
#include <ostream>

#include "content/world.h"
#include "support/model_printers.h"

inline void PrintTo(const Place& place, std::ostream* out) {
  *out << "Place(";
  printers::quoted(*out, place.name);
  *out << ", ";
  printers::quoted(*out, place.description);
  *out << ")\n  roads to:";
  for (const Place* neighbour : place.neighbours) {
    const bool hidden = std::find(place.hiddenRoads.begin(), place.hiddenRoads.end(), neighbour) !=
                        place.hiddenRoads.end();
    *out << ' ' << neighbour->name << (hidden ? " (hidden)" : "");
  }
  *out << "\n  guardian ";
  PrintTo(place.boss, out);
}
