#include "save/save_store.h"

namespace {

constexpr std::string_view kRestoreCommand = "duqitan --restore-backup";

std::string noConverter(const std::string& where) {
  return where + "：此系统没有GBK转换器（iconv）";
}

// There, but it could not be opened or read; not what is no file at all.
bool unreadable(const StoredBytes& found) {
  return found.status == StoredBytes::kRefused && !found.reason.empty();
}

}  // namespace

std::string backupNotice(std::string_view backup) {
  if (backup.empty()) return {};
  return "上一个存档完好地留在" + std::string(backup) + "，用 " + std::string(kRestoreCommand) +
         " 恢复它\n";
}

// The flag is kept apart from the pointer because null is an answer too: a system without a
// converter is asked once, not at each call. Code that uses *codec_ must have called this first
// and seen it non-null.
const GbkCodec* ByteSaveStore::codec() {
  if (!codecOpened_) {
    codec_ = openCodec_();
    codecOpened_ = true;
  }
  return codec_.get();
}

LoadResult ByteSaveStore::load(SaveCopy copy) { return decode(copy, fetchWhole(copy)); }

StoredBytes ByteSaveStore::fetchWhole(SaveCopy copy) {
  // One byte more than a save may hold, so that a larger file is seen to be larger.
  return fetch(copy, kLargestSave + 1);
}

LoadResult ByteSaveStore::decode(SaveCopy copy, const StoredBytes& found) {
  switch (found.status) {
    case StoredBytes::kNone: return {.status = LoadResult::kMissing, .data = {}};
    case StoredBytes::kRefused:
      return {.status = LoadResult::kDamaged, .data = {}, .reason = found.reason};
    case StoredBytes::kFound: break;
  }
  if (codec() == nullptr) {
    return {.status = LoadResult::kDamaged, .data = {}, .reason = noConverter(shown(copy))};
  }
  return decodeSave(found.bytes, *codec_);
}

LoadResult ByteSaveStore::read() {
  LoadResult loaded = load(SaveCopy::kSave);
  // A reason means the save could not be opened or converted, so its bytes may be fine and no
  // backup is offered.
  bool bytesAtFault = loaded.status == LoadResult::kEmpty ||
                      (loaded.status == LoadResult::kDamaged && loaded.reason.empty());
  if (bytesAtFault && sound(SaveCopy::kBackup)) loaded.backup = shown(SaveCopy::kBackup);
  return loaded;
}

SaveBytes ByteSaveStore::encoded(const SaveData& save) {
  if (codec() == nullptr) return {.bytes = {}, .problem = noConverter(shown(SaveCopy::kSave))};
  SaveBytes bytes = encodeSave(save, *codec_);
  if (!bytes.problem.empty()) bytes.problem = shown(SaveCopy::kSave) + "：" + bytes.problem;
  return bytes;
}

std::optional<std::string> ByteSaveStore::write(const SaveData& save) {
  SaveBytes bytes = encoded(save);
  if (!bytes.problem.empty()) return bytes.problem;
  StoredBytes current = fetchWhole(SaveCopy::kSave);
  // A save that is there but could not be read may be a hero this run never
  // saw: it is not ours to replace.
  if (unreadable(current)) return "存档无法读取，没有覆盖它：" + current.reason;
  return store(bytes.bytes, worthKeeping(current, bytes.bytes));
}

bool ByteSaveStore::worthKeeping(const StoredBytes& current, std::string_view replacement) {
  // Only a save that can be continued is worth keeping: a damaged one would
  // push out a backup that can. The same bytes again would push out the
  // hero before them.
  return current.status == StoredBytes::kFound && current.bytes != replacement &&
         decode(SaveCopy::kSave, current).status == LoadResult::kOk;
}

ByteSaveStore::Restored ByteSaveStore::restoreBackup() {
  const std::string backup = shown(SaveCopy::kBackup);
  StoredBytes found = fetchWhole(SaveCopy::kBackup);
  if (found.status == StoredBytes::kNone) return {.message = "没有备份存档：" + backup + "\n"};
  if (unreadable(found)) return {.message = "备份存档无法打开：" + found.reason + "\n"};
  if (codec() == nullptr) return {.message = noConverter(backup) + "\n"};
  if (found.status != StoredBytes::kFound ||
      decodeSave(found.bytes, *codec_).status != LoadResult::kOk) {
    return {.message = "备份存档已损坏，没有恢复：" + backup + "\n"};
  }
  StoredBytes current = fetchWhole(SaveCopy::kSave);
  if (unreadable(current)) {
    return {.message = "存档无法读取，没有用备份覆盖它：" + current.reason + "\n"};
  }
  const std::string restored = "已用备份存档恢复了存档：" + shown(SaveCopy::kSave) + "\n";
  if (current.status == StoredBytes::kFound && current.bytes == found.bytes) {
    return {.done = true, .message = restored};  // the save is that hero already
  }
  if (std::optional<std::string> failed = store(found.bytes, worthKeeping(current, found.bytes))) {
    return {.message = "备份存档没有恢复：" + *failed + "\n"};
  }
  return {.done = true, .message = restored};
}

ByteSaveStore::Restored ByteSaveStore::importSave(std::string_view bytes) {
  if (codec() == nullptr) return {.message = noConverter(shown(SaveCopy::kSave)) + "\n"};
  switch (decodeSave(bytes, *codec_).status) {
    case LoadResult::kOk: break;
    case LoadResult::kEmpty: return {.message = std::string(kEmptySaveMessage)};
    default: return {.message = std::string(kDamagedSaveMessage)};
  }
  StoredBytes current = fetchWhole(SaveCopy::kSave);
  if (unreadable(current)) {
    return {.message = "存档无法读取，没有用导入的存档覆盖它：" + current.reason + "\n"};
  }
  if (std::optional<std::string> failed = store(bytes, worthKeeping(current, bytes))) {
    return {.message = "存档未能导入：" + *failed + "\n"};
  }
  return {.done = true, .message = "存档已导入：" + shown(SaveCopy::kSave) + "\n"};
}
