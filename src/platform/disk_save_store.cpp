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
  if (SystemError error = makeTemporary(probe, file)) {
    return "存档文件夹无法写入：" + failed(folder(), error);
  }
  close(file);
  remove(probe);
  return std::nullopt;
}

std::filesystem::path DiskSaveStore::secondName() const {
  std::filesystem::path name;
  OpenFile file = 0;
  if (makeTemporary(name, file) != 0) return {};
  close(file);
  remove(name);
  if (!link(path_, name)) return {};
  return name;
}

std::optional<std::string> DiskSaveStore::store(std::string_view bytes, bool keepPrevious) {
  if (!path_.has_filename()) return failed(path_, kNoPlaceError);
  makeFolders(folder());

  std::filesystem::path temporary;
  OpenFile file = 0;
  if (SystemError error = makeTemporary(temporary, file)) return failed(folder(), error);
  if (SystemError error = writeSynced(file, bytes)) {
    remove(temporary);
    return failed(path_, error);
  }
  // The new save is whole on the disk. The old one keeps a second name
  // through the move...
  std::filesystem::path previous = keepPrevious ? secondName() : std::filesystem::path();
  if (SystemError error = replace(temporary, path_)) {
    remove(temporary);
    if (!previous.empty()) remove(previous);
    return failed(path_, error);
  }
  syncFolder();
  // ...and becomes the backup only once the new save is in its place.
  if (previous.empty()) return std::nullopt;
  if (replace(previous, backupPath()) == 0) {
    syncFolder();
  } else {
    remove(previous);
  }
  return std::nullopt;
}
