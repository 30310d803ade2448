#pragma once

#include <optional>
#include <string>

#include "save/save_store.h"

// Continues a save at "D:\vey.dat" while the player has none in %APPDATA%.
// That file is only ever read: every save goes to %APPDATA%, and from then
// on that one is continued.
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

// The save read while %APPDATA% holds none.
inline constexpr wchar_t kOldSaveLocation[] = L"D:\\vey.dat";
