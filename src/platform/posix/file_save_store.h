#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal_encoding.h"
#include "save/save_store.h"

// The save as a file on disk, vey.dat, and the one before it beside it,
// vey.dat.bak. No file of the game is ever written through a symbolic link:
// a new save replaces a link at the save's place instead of writing into
// what it points at.
class FileSaveStore : public ByteSaveStore {
 public:
  // What the store says names its files in `codeset`, the player's.
  explicit FileSaveStore(std::filesystem::path path, Codeset codeset = Codeset::kUtf8);

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path backupPath() const;

  std::optional<std::string> prepareFolder() const override;
  void removeLeftovers() const override;

 protected:
  std::string shown(SaveCopy copy) const override;
  // Anything at the copy's place that is not a regular file (a FIFO, a
  // folder) is no save, left as it is; a link is followed.
  StoredBytes fetch(SaveCopy copy, size_t most) override;
  // Written to a new file beside the save, synced, and renamed over it, so a
  // save that fails half-way (full disk, a crash, power loss) never costs the
  // old one. The old one is kept under a second name before the rename, and
  // that name becomes vey.dat.bak once the rename is on the disk.
  std::optional<std::string> store(std::string_view bytes, bool keepPrevious) override;

 private:
  std::filesystem::path placeOf(SaveCopy copy) const;
  std::filesystem::path folder() const;
  // What failed, with the path it failed on and the system's reason.
  std::string failed(const std::filesystem::path& where, int error) const;
  std::string temporaryPrefix() const;
  std::string temporaryPattern() const;

  std::filesystem::path path_;
  Codeset codeset_;
};
