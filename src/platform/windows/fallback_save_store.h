#pragma once

#include <optional>
#include <string>

#include "save/save_store.h"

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
