#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/person.h"

// Everything a save keeps of a run. The current place, the map style and the
// world are not kept: a continued game starts at the hero's home place.
struct SaveData {
  Person player;
  std::vector<std::string> visitedPlaces;
  char heroCursor = '1';

  bool operator==(const SaveData&) const = default;
};

struct LoadResult {
  enum Status { kOk, kMissing, kEmpty, kDamaged };
  Status status = kDamaged;
  SaveData data;  // meaningful only with kOk
};

// The save's text, one value per line, each line ended by LF. Items of the
// item bag are kept without id and cost. Strings must not hold a line break
// nor end in CR: a line cannot give them back.
std::string formatSave(const SaveData& save);

// Reads and checks the whole text before anything of it is used, so a damaged
// save never hands half-read values to the game. A text of length 0 is kEmpty;
// any fault anywhere makes it kDamaged (never kMissing: that is for the store
// to say). Lines may end in LF or CR LF.
LoadResult parseSave(std::string_view utf8);
