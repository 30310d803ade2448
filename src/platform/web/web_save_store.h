#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "save/save_store.h"

// The save in the browser's storage: the same bytes as vey.dat on the
// desktop, so that the page's download and import buttons move it between
// the two, and the backup beside it, duqitan/vey.dat.bak, which the page's
// 恢复上一个存档 brings back through restoreBackup(), as --restore-backup does
// on the desktop. A save is stored once the browser has committed it.
class WebSaveStore : public ByteSaveStore {
 public:
  // The one store of the page, which the game and the page's buttons share.
  static WebSaveStore& page();

  // The copy's bytes as stored; none when there is none.
  std::optional<std::string> stored(SaveCopy copy);

 protected:
  std::string shown(SaveCopy copy) const override;
  StoredBytes fetch(SaveCopy copy, size_t most) override;
  // One commit, which keeps the old bytes or the new ones, the backup with them.
  std::optional<std::string> store(std::string_view bytes, bool keepPrevious) override;

 private:
  WebSaveStore();
};
