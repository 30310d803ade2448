#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/person.h"

// One place of the progress screen and what the hero has won there.
struct PlaceProgress {
  std::string_view place;
  std::string_view guardian;
  int victories = 0;
};

// What the progress screen (key 'J', 战绩) shows besides the hero.
struct Progress {
  std::vector<PlaceProgress> places;  // in the world's order
  int guardiansBeaten = 0;
  int guardians = 0;
  std::string_view lastGuardian;  // the one at the journey's end, and where it stands
  std::string_view lastPlace;
  bool lastBeaten = false;
};

// The hero's level and coins, the guardians beaten out of all of them, the
// last guardian, then every place with its guardian and a mark, in two
// columns, and how to go back.
std::string progressScreen(const Person& hero, const Progress& progress);
