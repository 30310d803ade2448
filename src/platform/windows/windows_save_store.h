#pragma once

#include <filesystem>
#include <string>

#include "save/save_store.h"
#include "text/gbk_codec.h"

// The save as a file, in GBK with LF line ends: the same bytes as on Linux,
// so a save moves between the two. Paths are wide throughout.
class WindowsSaveStore : public SaveStore {
 public:
  WindowsSaveStore(std::filesystem::path path, const GbkCodec& codec)
      : path_(std::move(path)), codec_(codec) {}

  // Written to a new file beside the save, flushed to the disk and then moved
  // over the old one, so a save that fails half-way never costs the old one.
  std::optional<std::string> write(const SaveData& save) override;
  LoadResult read() override;

  // Makes the save's folder when it is missing and tries that a file can be
  // made in it. Empty when it can; otherwise a line for the title screen
  // saying so, with the folder and the system's reason.
  std::optional<std::string> prepareFolder() const;
  // Removes what saves cut short by a crash left behind. Only for the copy
  // that holds the lock: no other copy can be writing then.
  void removeLeftovers() const;

 private:
  std::filesystem::path path_;
  const GbkCodec& codec_;
};

// Continues the save of the original game ("D:\vey.dat") while the player has
// none in the new place. The old file is only ever read: every save goes to
// the new place, and from then on that one is continued.
class FallbackSaveStore : public SaveStore {
 public:
  FallbackSaveStore(SaveStore& save, SaveStore& old) : save_(save), old_(old) {}

  std::optional<std::string> write(const SaveData& save) override { return save_.write(save); }
  LoadResult read() override {
    LoadResult result = save_.read();
    return result.status == LoadResult::kMissing ? old_.read() : result;
  }

 private:
  SaveStore& save_;
  SaveStore& old_;
};

// Where the original game kept its one save.
inline constexpr wchar_t kOldSaveLocation[] = L"D:\\vey.dat";
