#include "platform/posix/file_save_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/log_file.h"
#include "platform/posix/locale_codeset.h"

namespace {

// The first `most` bytes, or all there are; empty when reading fails (errno says why).
std::optional<std::string> readAtMost(int fd, size_t most) {
  std::string bytes;
  char chunk[1 << 16];
  while (bytes.size() < most) {
    ssize_t got = ::read(fd, chunk, std::min(sizeof chunk, most - bytes.size()));
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.append(chunk, static_cast<size_t>(got));
  }
  return bytes;
}

// A new, empty file made from `pattern` (its last six characters XXXXXX);
// its name is left in `pattern`. Never through a link: it is made anew.
int makeTemporary(std::string& pattern) { return ::mkostemp(pattern.data(), O_CLOEXEC); }

// A second name for the file at `file`, made from `pattern` as above; empty
// when the file system keeps one name a file (or there is no file).
std::string secondName(const std::filesystem::path& file, std::string pattern) {
  int fd = makeTemporary(pattern);
  if (fd < 0) return {};
  ::close(fd);
  ::unlink(pattern.c_str());
  // A link at the save's place is given the name itself, not what it points at.
  if (::linkat(AT_FDCWD, file.c_str(), AT_FDCWD, pattern.c_str(), 0) != 0) return {};
  return pattern;
}

// Makes a rename survive a power loss. By now the new save is in place, so
// a folder that cannot be synced (not every file system allows it) does not
// make the save fail.
void syncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool isLeftover(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) return false;
  for (char c : name.substr(prefix.size())) {
    bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alphanumeric) return false;
  }
  return true;
}

}  // namespace

FileSaveStore::FileSaveStore(std::filesystem::path path, Codeset codeset)
    : ByteSaveStore(openGbkCodec), path_(std::move(path)), codeset_(codeset) {}

std::filesystem::path FileSaveStore::backupPath() const {
  if (!path_.has_filename()) return {};
  std::filesystem::path backup = path_;
  backup += ".bak";
  return backup;
}

std::filesystem::path FileSaveStore::placeOf(SaveCopy copy) const {
  return copy == SaveCopy::kSave ? path_ : backupPath();
}

std::string FileSaveStore::shown(SaveCopy copy) const {
  return shownName(placeOf(copy).native(), codeset_);
}

std::string FileSaveStore::failed(const std::filesystem::path& where, int error) const {
  return shownName(where.native(), codeset_) + "：" + std::generic_category().message(error);
}

std::filesystem::path FileSaveStore::folder() const {
  std::filesystem::path folder = path_.parent_path();
  if (folder.empty()) return ".";
  return folder;
}

// ".vey.dat.": the temporary files are hidden beside the save. (Appended
// piece by piece: GCC 12 at -O3 misreads "." + string as an overlapping copy.)
std::string FileSaveStore::temporaryPrefix() const {
  std::string prefix = ".";
  prefix += path_.filename().string();
  prefix += ".";
  return prefix;
}

std::string FileSaveStore::temporaryPattern() const {
  return (folder() / (temporaryPrefix() + "XXXXXX")).string();
}

std::optional<std::string> FileSaveStore::prepareFolder() const {
  if (!path_.has_filename()) return "找不到存档的位置：没有主文件夹（HOME）";
  std::error_code error;
  std::filesystem::create_directories(folder(), error);
  if (error) return "存档文件夹无法创建：" + failed(folder(), error.value());
  std::string probe = temporaryPattern();
  int fd = makeTemporary(probe);
  if (fd < 0) return "存档文件夹无法写入：" + failed(folder(), errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return std::nullopt;
}

void FileSaveStore::removeLeftovers() const {
  std::string prefix = temporaryPrefix();
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder(), error)) {
    std::filesystem::file_status status = entry.symlink_status(error);
    if (error || std::filesystem::is_directory(status)) continue;
    if (isLeftover(entry.path().filename().string(), prefix)) ::unlink(entry.path().c_str());
  }
}

StoredBytes FileSaveStore::fetch(SaveCopy copy, size_t most) {
  const std::filesystem::path at = placeOf(copy);
  if (at.empty()) return {.status = StoredBytes::kNone, .bytes = {}};
  // Without blocking: a FIFO put at the save's place must not hang the game.
  // A link is followed here (a player may keep the save elsewhere); only
  // writing never goes through one.
  int fd = ::open(at.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    int error = errno;
    if (error == ENOENT || error == ENOTDIR) return {.status = StoredBytes::kNone, .bytes = {}};
    return {.status = StoredBytes::kRefused, .bytes = {}, .reason = failed(at, error)};
  }
  struct stat file {};
  if (::fstat(fd, &file) != 0 || !S_ISREG(file.st_mode)) {
    ::close(fd);
    return {.status = StoredBytes::kRefused, .bytes = {}};
  }
  std::optional<std::string> bytes = readAtMost(fd, most);
  int error = errno;
  ::close(fd);
  if (!bytes) return {.status = StoredBytes::kRefused, .bytes = {}, .reason = failed(at, error)};
  return {.status = StoredBytes::kFound, .bytes = std::move(*bytes)};
}

std::optional<std::string> FileSaveStore::store(std::string_view bytes, bool keepPrevious) {
  if (!path_.has_filename()) return failed(path_, ENOENT);
  std::error_code ignored;
  std::filesystem::create_directories(folder(), ignored);

  std::string temp = temporaryPattern();
  int fd = makeTemporary(temp);
  if (fd < 0) return failed(folder(), errno);
  int error = 0;
  if (!writeWhole(fd, bytes) || ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return failed(path_, error);
  }
  // The new save is whole on the disk. The old one keeps a second name
  // through the rename...
  std::string previous = keepPrevious ? secondName(path_, temporaryPattern()) : std::string();
  // rename() puts the new file in the link's place, whatever the link points at.
  if (std::rename(temp.c_str(), path_.c_str()) != 0) {
    error = errno;
    ::unlink(temp.c_str());
    if (!previous.empty()) ::unlink(previous.c_str());
    return failed(path_, error);
  }
  syncFolder(folder());
  // ...and becomes the backup only once the new save's name is on the disk.
  if (previous.empty()) return std::nullopt;
  if (std::rename(previous.c_str(), backupPath().c_str()) == 0) {
    syncFolder(folder());
  } else {
    ::unlink(previous.c_str());
  }
  return std::nullopt;
}
