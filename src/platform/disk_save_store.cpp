#include "platform/disk_save_store.h"

#include "platform/save_location.h"

DiskSaveStore::DiskSaveStore(std::filesystem::path path, Codeset codeset)
    : ByteSaveStore(openGbkCodec), path_(std::move(path)), codeset_(codeset) {}

std::filesystem::path DiskSaveStore::backupPath() const { return backupLocation(path_); }

std::filesystem::path DiskSaveStore::placeOf(SaveCopy copy) const {
  return copy == SaveCopy::kSave ? path_ : backupPath();
}

std::filesystem::path DiskSaveStore::folder() const {
  std::filesystem::path folder = path_.parent_path();
  // A bare "vey.dat" has an empty parent, which means the current folder.
  if (folder.empty()) return ".";
  return folder;
}

std::filesystem::path::string_type DiskSaveStore::temporaryPrefix() const {
  return ::temporaryPrefix(path_);
}

std::string DiskSaveStore::shown(SaveCopy copy) const { return shownPath(placeOf(copy), codeset_); }

std::string DiskSaveStore::failed(const std::filesystem::path& where, SystemError error) const {
  return shownPath(where, codeset_) + "：" + reason(error);
}

std::optional<std::string> DiskSaveStore::prepareFolder() const {
  if (!path_.has_filename()) return std::string(kNoPlace);
  if (SystemError error = makeFolders(folder())) {
    return "存档文件夹无法创建：" + failed(folder(), error);
  }
  std::filesystem::path probe;
  OpenFile file = 0;
  // An existing folder may still refuse new files, so one is really made, then closed and removed.
  if (SystemError error = makeTemporary(probe, file)) {
    return "存档文件夹无法写入：" + failed(folder(), error);
  }
  close(file);
  remove(probe);
  return std::nullopt;
}

std::filesystem::path DiskSaveStore::previousPath() const {
  std::filesystem::path name = folder();
  name /= temporaryPrefix() + std::filesystem::path("previous").native();
  return name;
}

StoredBytes DiskSaveStore::fetch(SaveCopy copy, size_t most) {
  if (placeOf(copy).empty()) return {.status = StoredBytes::kNone, .bytes = {}};
  return readAt(placeOf(copy), most);
}

std::optional<std::string> DiskSaveStore::writeTemporary(std::string_view bytes,
                                                         std::filesystem::path& name) const {
  OpenFile file = 0;
  if (SystemError error = makeTemporary(name, file)) return failed(folder(), error);
  if (SystemError error = writeSynced(file, bytes)) {
    remove(name);
    return failed(path_, error);
  }
  return std::nullopt;
}

std::optional<std::string> DiskSaveStore::copyPrevious() const {
  StoredBytes save = readAt(path_, kLargestSave + 1);
  if (save.status != StoredBytes::kFound) {
    return save.reason.empty() ? shown(SaveCopy::kSave) : save.reason;
  }
  std::filesystem::path copy;
  if (std::optional<std::string> failure = writeTemporary(save.bytes, copy)) return failure;
  if (SystemError error = replace(copy, previousPath())) {
    remove(copy);
    return failed(previousPath(), error);
  }
  return std::nullopt;
}

std::optional<std::string> DiskSaveStore::store(std::string_view bytes, bool keepPrevious) {
  if (!path_.has_filename()) return failed(path_, kNoPlaceError);
  makeFolders(folder());

  std::filesystem::path temporary;
  if (std::optional<std::string> failure = writeTemporary(bytes, temporary)) return failure;
  // The new save is whole on the disk, and so is a copy of the old one...
  if (keepPrevious) {
    if (std::optional<std::string> failure = copyPrevious()) {
      remove(temporary);
      return failure;
    }
  }
  if (SystemError error = replace(temporary, path_)) {
    remove(temporary);
    if (keepPrevious) remove(previousPath());
    return failed(path_, error);
  }
  syncFolder();
  // ...which becomes the backup only once the new save is in its place.
  if (!keepPrevious) return std::nullopt;
  if (replace(previousPath(), backupPath()) == 0) {
    syncFolder();
  } else {
    remove(previousPath());
  }
  return std::nullopt;
}

void DiskSaveStore::recoverLeftovers() {
  // The copy of a save whose move was cut short. Taken for the save's own
  // only by its bytes: until they are known it stays.
  StoredBytes previous = readAt(previousPath(), kLargestSave + 1);
  if (previous.status == StoredBytes::kFound) {
    StoredBytes save = readAt(path_, kLargestSave + 1);
    if (save.status == StoredBytes::kFound && save.bytes == previous.bytes) {
      remove(previousPath());  // cut short before the move: the save is still the one copied
    } else if (save.status != StoredBytes::kRefused && replace(previousPath(), backupPath()) == 0) {
      syncFolder();  // cut short after it: the copy is the save the new one replaced
    }
  }
  removeTemporaries();
}
