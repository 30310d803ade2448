#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "save/save_store.h"

// The save in the browser's storage: the same bytes as vey.dat on the
// desktop, so that the page's download and import buttons move it between
// the two. Each save keeps the sound one it replaces as the backup,
// duqitan/vey.dat.bak, which the page's 恢复上一个存档 brings back.
class WebSaveStore : public ByteSaveStore {
 public:
  WebSaveStore();

 protected:
  std::string shown(SaveCopy copy) const override;
  StoredBytes fetch(SaveCopy copy, size_t most) override;
  // One call to the storage, which keeps the old bytes or the new ones; the
  // backup after it, and only where there is room beside the save.
  std::optional<std::string> store(std::string_view bytes, bool keepPrevious) override;
};
