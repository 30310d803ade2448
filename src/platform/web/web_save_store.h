#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "save/save_store.h"
#include "text/gbk_codec.h"

// The save in the browser's storage: the same bytes as vey.dat on the
// desktop, so that the page's download and import buttons move it between
// the two. The GBK codec is made for each read and write: a run reads and
// writes the save once or twice, and the title comes sooner without it.
class WebSaveStore : public SaveStore {
 public:
  std::optional<std::string> write(const SaveData& save) override;
  LoadResult read() override;
};
