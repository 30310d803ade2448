#pragma once

#include <span>
#include <string_view>

// Where a place stands on a world map: the text picked out on one interior
// row. A place with a two-line label has two of these.
struct MapLabel {
  std::string_view place;
  int row = 0;
  std::string_view text;
  // Right after the dash "—" a highlighted label moves one column to the
  // right, into the blanks that follow it.
  bool shifted = false;
};

// A world map's picture: the line above it, its interior rows, the line
// below, and the labels of every place it shows.
struct MapArt {
  std::string_view top;
  std::string_view bottom;
  std::span<const std::string_view> rows;
  std::span<const MapLabel> labels;
};
