#pragma once

#include <filesystem>

#include "save/save_store.h"

// The save as a file on disk, GBK text.
class FileSaveStore : public SaveStore {
 public:
  // The user's own save (see saveLocation).
  FileSaveStore();
  explicit FileSaveStore(std::filesystem::path path) : path_(std::move(path)) {}

  const std::filesystem::path& path() const { return path_; }

  // Written to a new file beside the save and then renamed over it, so a save
  // that fails half-way (full disk, a crash, power loss) never costs the old one.
  std::optional<std::string> write(const SaveData& save) override;
  LoadResult read() override;

 private:
  std::filesystem::path path_;
};
