#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "save/save_store.h"

// The save in the browser's storage: the same bytes as vey.dat on the
// desktop, so that the page's download and import buttons move it between
// the two. The page keeps no backup of its own here.
class WebSaveStore : public ByteSaveStore {
 public:
  WebSaveStore();

 protected:
  std::string shown(SaveCopy copy) const override;
  StoredBytes fetch(SaveCopy copy, size_t most) override;
  // One call to the storage, which keeps the old bytes or the new ones.
  std::optional<std::string> store(std::string_view bytes, bool keepPrevious) override;
};
