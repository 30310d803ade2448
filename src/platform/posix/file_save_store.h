#pragma once

#include <filesystem>

#include "save/save_store.h"
#include "text/gbk_codec.h"

// The save as a file on disk, its text in GBK (the same bytes on every
// platform, so a save moves between them).
class FileSaveStore : public SaveStore {
 public:
  FileSaveStore(std::filesystem::path path, const GbkCodec& codec)
      : path_(std::move(path)), codec_(codec) {}

  const std::filesystem::path& path() const { return path_; }

  // Written to a new file beside the save and then renamed over it, so a save
  // that fails half-way (full disk, a crash, power loss) never costs the old one.
  std::optional<std::string> write(const SaveData& save) override;
  LoadResult read() override;

 private:
  std::filesystem::path path_;
  const GbkCodec& codec_;
};
