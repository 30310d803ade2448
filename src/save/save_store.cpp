#include "save/save_store.h"

#include "save/gbk.h"

std::optional<std::string> encodeSave(const SaveData& save) { return utf8ToGbk(formatSave(save)); }

LoadResult decodeSave(std::string_view gbk) {
  if (gbk.empty()) return {.status = LoadResult::kEmpty, .data = {}};
  std::optional<std::string> text = gbkToUtf8(gbk);
  if (!text) return {.status = LoadResult::kDamaged, .data = {}};
  ParseResult parsed = parseSave(*text);
  switch (parsed.status) {
    case ParseResult::kOk: return {.status = LoadResult::kOk, .data = std::move(parsed.data)};
    case ParseResult::kEmpty: return {.status = LoadResult::kEmpty, .data = {}};
    case ParseResult::kDamaged: break;
  }
  return {.status = LoadResult::kDamaged, .data = {}};
}
