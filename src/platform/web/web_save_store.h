#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "save/save_store.h"
#include "text/gbk_codec.h"

// The save in the browser's storage: the same bytes as vey.dat on the
// desktop, so that the page's download and import buttons move it between
// the two.
class WebSaveStore : public SaveStore {
 public:
  explicit WebSaveStore(const GbkCodec& codec) : codec_(codec) {}

  std::optional<std::string> write(const SaveData& save) override;
  LoadResult read() override;

 private:
  const GbkCodec& codec_;
};

// The bytes of a save file, checked whole as the game checks any save.
LoadResult checkSave(const GbkCodec& codec, std::string_view bytes);
