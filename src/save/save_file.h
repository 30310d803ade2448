#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/person.h"
#include "text/gbk_codec.h"

// The largest save any store writes or reads, in bytes on disk: some two
// million goods bought, where a long game's save is a few hundred kilobytes.
// A save that would be larger is not written (the player is told, and the
// last save stays); a file that is larger is not a save.
inline constexpr size_t kLargestSave = size_t{64} << 20;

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
  // With kDamaged, when the save is there but could not be opened at all:
  // where and the system's reason, for the player. Empty when its bytes are at fault.
  std::string reason{};
  // When the save's bytes are at fault and the backup is a whole valid save:
  // where the backup is, for the player.
  std::string backup{};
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

// The save as every store keeps it: its text in GBK, at most kLargestSave
// bytes. `problem` says, in words for the player, why there are no bytes.
struct SaveBytes {
  std::string bytes;
  std::string problem;  // empty when `bytes` holds the save
};
SaveBytes encodeSave(const SaveData& save, const GbkCodec& codec);

// The save from the bytes a store kept: more than kLargestSave of them, or
// bytes that are not GBK, make a damaged save before any of it is read.
LoadResult decodeSave(std::string_view bytes, const GbkCodec& codec);
