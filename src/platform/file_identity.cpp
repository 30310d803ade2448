#include "platform/file_identity.h"

#include <system_error>
#include <vector>

#include "platform/save_location.h"

namespace {

namespace fs = std::filesystem;

// Where a file opened by the name `file` would be: its last links followed
// (a link to nothing makes the file it names).
fs::path placeOf(fs::path file) {
  std::error_code error;
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(file, error)); ++hops) {
    fs::path target = fs::read_symlink(file, error);
    if (error) break;
    file = target.is_absolute() ? target : file.parent_path() / target;
  }
  return file;
}

fs::path folderOf(const fs::path& file) {
  return file.parent_path().empty() ? fs::path(".") : file.parent_path();
}

bool sameFolder(const fs::path& a, const fs::path& b) {
  std::optional<FileIdentity> folder = fileIdentity(folderOf(a));
  return folder && folder == fileIdentity(folderOf(b));
}

// Whether both places are the same name in the same folder.
bool samePlace(const fs::path& a, const fs::path& b) {
  return a.filename() == b.filename() && sameFolder(a, b);
}

}  // namespace

std::optional<fs::path> saveFileReached(const fs::path& file, const fs::path& save) {
  if (!save.has_filename()) return std::nullopt;
  std::vector<fs::path> own = {save, backupLocation(save), lockLocation(save)};
  const fs::path::string_type prefix = temporaryPrefix(save);
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folderOf(save), error)) {
    if (entry.path().filename().native().starts_with(prefix)) own.push_back(entry.path());
  }
  if (std::optional<FileIdentity> identity = fileIdentity(file)) {
    for (const fs::path& ownFile : own) {
      if (fileIdentity(ownFile) == identity) return ownFile;
    }
  }
  const fs::path place = placeOf(file);
  for (const fs::path& ownFile : own) {
    if (samePlace(place, ownFile)) return ownFile;
  }
  // A name a save may yet write through, made by the save only when it writes.
  if (place.filename().native().starts_with(prefix) && sameFolder(place, save)) {
    return folderOf(save) / place.filename();
  }
  return std::nullopt;
}

bool sameFile(const fs::path& a, const fs::path& b) {
  std::optional<FileIdentity> identity = fileIdentity(a);
  if (identity) return identity == fileIdentity(b);
  return !fileIdentity(b) && samePlace(placeOf(a), placeOf(b));
}
