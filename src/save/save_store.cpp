/*
 * Turns the bytes a store fetches into a checked save, and decides when a save may replace another
 * and whether the old one becomes the backup. Reading, the soundness check before a write and the
 * one before a restore all go through load, so they agree on what a valid save is.
 */
#include "save/save_store.h"

namespace {

constexpr std::string_view kRestoreCommand = "duqitan --restore-backup";

std::string noConverter(const std::string& where) {
  return where + "：此系统没有GBK转换器（iconv）";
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

LoadResult ByteSaveStore::load(SaveCopy copy) {
  // One byte more than a save may hold, so that a larger file is seen to be larger.
  StoredBytes found = fetch(copy, kLargestSave + 1);
  switch (found.status) {
    case StoredBytes::kNone: return {.status = LoadResult::kMissing, .data = {}};
    case StoredBytes::kRefused:
      return {.status = LoadResult::kDamaged, .data = {}, .reason = found.reason};
    case StoredBytes::kFound: break;
  }
  // Comes after the fetch, so a missing save is reported as missing even where there is no
  // converter.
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

std::optional<std::string> ByteSaveStore::write(const SaveData& save) {
  if (codec() == nullptr) return noConverter(shown(SaveCopy::kSave));
  SaveBytes bytes = encodeSave(save, *codec_);
  if (!bytes.problem.empty()) return shown(SaveCopy::kSave) + "：" + bytes.problem;
  // Only a save that can be continued is worth keeping: a damaged one would
  // push out a backup that can.
  return store(bytes.bytes, sound(SaveCopy::kSave));
}

ByteSaveStore::Restored ByteSaveStore::restoreBackup() {
  const std::string backup = shown(SaveCopy::kBackup);
  StoredBytes found = fetch(SaveCopy::kBackup, kLargestSave + 1);
  if (found.status == StoredBytes::kNone) return {.message = "没有备份存档：" + backup + "\n"};
  if (found.status == StoredBytes::kRefused && !found.reason.empty()) {
    return {.message = "备份存档无法打开：" + found.reason + "\n"};
  }
  if (codec() == nullptr) return {.message = noConverter(backup) + "\n"};
  // A refusal without a reason, such as a folder in the backup's place, also ends here as damaged.
  if (found.status != StoredBytes::kFound ||
      decodeSave(found.bytes, *codec_).status != LoadResult::kOk) {
    return {.message = "备份存档已损坏，没有恢复：" + backup + "\n"};
  }
  // The fetched bytes are stored as they are, not encoded anew. If the current save is unsound the
  // backup stays, and both places then hold the same bytes.
  if (std::optional<std::string> failed = store(found.bytes, sound(SaveCopy::kSave))) {
    return {.message = "备份存档没有恢复：" + *failed + "\n"};
  }
  return {.done = true, .message = "已用备份存档恢复了存档：" + shown(SaveCopy::kSave) + "\n"};
}
