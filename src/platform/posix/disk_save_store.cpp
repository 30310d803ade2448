/*
 * Does the system calls a save on disk is built from: reading it, making a temporary file, writing
 * that through to the disk, renaming and removing. Errors travel as errno values in a SystemError,
 * 0 for success, and reason() turns them into words. The descriptor makeTemporary() hands out is
 * the caller's until writeSynced() or close() closes it. removeTemporaries() finds such files
 * again by the same temporaryPrefix().
 */
#include "platform/disk_save_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/log_file.h"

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

// What mkostemp makes of the prefix: six letters or digits after it.
bool isLeftover(std::string_view name, std::string_view prefix) {
  // With the prefix ".vey.dat.", the name ".vey.dat.AbC123" passes, ".vey.dat.AbC12" is a
  // character short and ".vey.dat.AbC12-" fails on its last one.
  if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) return false;
  for (char c : name.substr(prefix.size())) {
    bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alphanumeric) return false;
  }
  return true;
}

}  // namespace

const std::string_view DiskSaveStore::kNoPlace = "找不到存档的位置：没有主文件夹（HOME）";
const DiskSaveStore::SystemError DiskSaveStore::kNoPlaceError = ENOENT;

void DiskSaveStore::removeTemporaries() const {
  std::string prefix = temporaryPrefix();
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder(), error)) {
    // The entry's own status, not its target's: a link to a folder is no folder here, and unlink
    // takes the link alone.
    std::filesystem::file_status status = entry.symlink_status(error);
    if (error || std::filesystem::is_directory(status)) continue;
    if (isLeftover(entry.path().filename().string(), prefix)) remove(entry.path());
  }
}

StoredBytes DiskSaveStore::readAt(const std::filesystem::path& at, size_t most) const {
  // Without blocking: a FIFO put at the save's place must not hang the game.
  // A link is followed here (a player may keep the save elsewhere); only
  // writing never goes through one.
  int fd = ::open(at.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    int error = errno;
    // ENOTDIR means that a file stands where a folder of the path should be, so there can be no
    // save below it.
    if (error == ENOENT || error == ENOTDIR) return {.status = StoredBytes::kNone, .bytes = {}};
    return {.status = StoredBytes::kRefused, .bytes = {}, .reason = failed(at, error)};
  }
  struct stat file {};
  // Without blocking, a FIFO opens even with no writer, so it has to be turned away here, as
  // folders and devices are.
  if (::fstat(fd, &file) != 0 || !S_ISREG(file.st_mode)) {
    ::close(fd);
    return {.status = StoredBytes::kRefused, .bytes = {}};
  }
  std::optional<std::string> bytes = readAtMost(fd, most);
  // Taken before the close, which may set errno itself.
  int error = errno;
  ::close(fd);
  if (!bytes) return {.status = StoredBytes::kRefused, .bytes = {}, .reason = failed(at, error)};
  return {.status = StoredBytes::kFound, .bytes = std::move(*bytes)};
}

DiskSaveStore::SystemError DiskSaveStore::makeFolders(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return static_cast<SystemError>(error.value());
}

DiskSaveStore::SystemError DiskSaveStore::makeTemporary(std::filesystem::path& name,
                                                        OpenFile& file) const {
  // mkostemp writes the name it chose over the six X, so afterwards the pattern is the file's real
  // path.
  std::string pattern = (folder() / (temporaryPrefix() + "XXXXXX")).string();
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return static_cast<SystemError>(errno);
  name = pattern;
  file = fd;
  return 0;
}

DiskSaveStore::SystemError DiskSaveStore::writeSynced(OpenFile file, std::string_view bytes) {
  int fd = static_cast<int>(file);
  int error = 0;
  // The first error is the one kept: a failed write skips the sync, and a failing close does not
  // hide what went before it. The descriptor is closed in either case.
  if (!writeWhole(fd, bytes) || ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  return static_cast<SystemError>(error);
}

void DiskSaveStore::close(OpenFile file) { ::close(static_cast<int>(file)); }

void DiskSaveStore::remove(const std::filesystem::path& file) { ::unlink(file.c_str()); }

DiskSaveStore::SystemError DiskSaveStore::replace(const std::filesystem::path& from,
                                                  const std::filesystem::path& to) {
  // rename() swaps the file in as one step: whoever opens `to` meanwhile gets the old file or the
  // new one, whole.
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : static_cast<SystemError>(errno);
}

// Not every file system lets a folder be synced.
void DiskSaveStore::syncFolder() const {
  int fd = ::open(folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string DiskSaveStore::reason(SystemError error) {
  return std::generic_category().message(static_cast<int>(error));
}
