#pragma once

#include <filesystem>
#include <string>

#include "platform/terminal_encoding.h"

// The one save of this user. Linux: duqitan/vey.dat in the user's data
// folder ($XDG_DATA_HOME, or ~/.local/share when that is unset, empty or
// relative); Windows: %APPDATA%\duqitan\vey.dat; the browser: the name of
// the storage key. Empty when the user has no such folder at all.
std::filesystem::path saveLocation();

// The single-copy lock, beside the save.
inline std::filesystem::path lockLocation(const std::filesystem::path& save) {
  return save.parent_path() / "vey.lock";
}

// The save before the last, beside the save: vey.dat.bak.
inline std::filesystem::path backupLocation(const std::filesystem::path& save) {
  if (!save.has_filename()) return {};
  std::filesystem::path backup = save;
  backup += ".bak";
  return backup;
}

// What the names of the files a save is written through begin with, beside
// it: ".vey.dat.", hidden.
inline std::filesystem::path::string_type temporaryPrefix(const std::filesystem::path& save) {
  std::filesystem::path prefix = ".";
  prefix += save.filename();
  prefix += ".";
  return prefix.native();
}

// A path as the player reads it, UTF-8, for a terminal in `codeset`: on
// Linux a name's bytes are in the player's codeset and come back as the very
// bytes the system gave; Windows names are UTF-16 and are shown whole.
std::string shownPath(const std::filesystem::path& path, Codeset codeset = Codeset::kUtf8);
