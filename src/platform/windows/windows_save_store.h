#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "save/save_store.h"

// The save as a file, vey.dat, and the one before it beside it, vey.dat.bak.
// Paths are wide throughout.
class WindowsSaveStore : public ByteSaveStore {
 public:
  explicit WindowsSaveStore(std::filesystem::path path);

  std::optional<std::string> prepareFolder() const override;
  void removeLeftovers() const override;

 protected:
  std::string shown(SaveCopy copy) const override;
  // What is there but cannot be opened (held by another program, not ours to
  // read) is refused with the reason, never taken for no save.
  StoredBytes fetch(SaveCopy copy, size_t most) override;
  // Written to a new file beside the save, flushed to the disk and then moved
  // over the old one with write-through, so a save that fails half-way never
  // costs the old one. The old one is kept under a second name (a hard link)
  // before the move, and that name becomes vey.dat.bak once the move is done.
  std::optional<std::string> store(std::string_view bytes, bool keepPrevious) override;

 private:
  std::wstring placeOf(SaveCopy copy) const;

  std::filesystem::path path_;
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
