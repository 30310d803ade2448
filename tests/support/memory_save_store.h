#pragma once

#include <optional>
#include <string>

#include "save/gbk.h"
#include "save/save_store.h"

// A save that lives in memory, for in-process games. It keeps the bytes a
// file would hold (GBK) and goes through the real format both ways, so a game
// saved and continued in a test meets the same checks as on disk.
class MemorySaveStore : public SaveStore {
 public:
  std::optional<std::string> write(const SaveData& save) override {
    if (failWrites) return std::string("memory: the disk is full");
    std::optional<std::string> bytes = encodeSave(save);
    if (!bytes) return std::string("memory: a text has no GBK form");
    file = std::move(*bytes);
    return std::nullopt;
  }
  LoadResult read() override {
    if (!file) return {.status = LoadResult::kMissing, .data = {}};
    return decodeSave(*file);
  }

  // The file's text in UTF-8, for looking at it or writing one by hand.
  std::string text() const { return file ? gbkToUtf8(*file).value_or("") : ""; }
  void setText(std::string_view utf8) { file = utf8ToGbk(utf8).value(); }

  std::optional<std::string> file;  // none: there is no save at all
  bool failWrites = false;          // a disk that refuses the save
};
