#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "save/save_file.h"

// What the game tells the player when the save cannot be used or written.
// kOpenErrorMessage goes to standard error, the others to the screen.
inline constexpr std::string_view kNoSaveMessage = "无存档，请重启游戏\n";
inline constexpr std::string_view kEmptySaveMessage = "文件为空，没有存档内容,请重启游戏\n";
inline constexpr std::string_view kDamagedSaveMessage = "存档已损坏，无法读取,请重启游戏\n";
inline constexpr std::string_view kOpenErrorMessage = "open error!\n";

// Where the one saved game lives.
class SaveStore {
 public:
  virtual ~SaveStore() = default;
  // Replaces the save as a whole. Empty when it was written; otherwise what
  // failed and why, in words for the player (the path and the system's
  // reason). The save that was there before is then still there unchanged.
  virtual std::optional<std::string> write(const SaveData& save) = 0;
  // kMissing when there is no save to open, kEmpty for a save of length 0,
  // kDamaged for anything that is not a whole valid save.
  virtual LoadResult read() = 0;
};
