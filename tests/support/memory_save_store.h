#pragma once

#include <optional>
#include <string>

#include "save/save_store.h"

// A save that lives in memory, for in-process games. It keeps the save's text
// (the file store turns it into GBK) and goes through the real format both
// ways, so a game saved and continued in a test meets the same checks as on disk.
class MemorySaveStore : public SaveStore {
 public:
  std::optional<std::string> write(const SaveData& save) override {
    if (failWrites > 0) {
      --failWrites;
      return std::string("memory：the disk is full");
    }
    file = formatSave(save);
    return std::nullopt;
  }
  LoadResult read() override {
    if (!unopenable.empty()) {
      return {.status = LoadResult::kDamaged, .data = {}, .reason = unopenable};
    }
    if (!file) return {.status = LoadResult::kMissing, .data = {}};
    LoadResult loaded = parseSave(*file);
    if (loaded.status != LoadResult::kOk) loaded.backup = backup;
    return loaded;
  }

  // The file's text, for looking at it.
  std::string text() const { return file.value_or(""); }

  std::optional<std::string> file;  // none: there is no save at all
  int failWrites = 0;               // how many saves a full disk refuses
  std::string unopenable;           // why the save cannot be opened; empty: it can
  std::string backup;               // where a sound backup is, told when the save is not
};
