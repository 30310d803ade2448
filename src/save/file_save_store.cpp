#include "save/file_save_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

#include "save/save_location.h"

namespace {

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

std::optional<std::string> readAll(int fd) {
  std::string bytes;
  char chunk[1 << 16];
  while (true) {
    ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (got == 0) return bytes;
    bytes.append(chunk, static_cast<size_t>(got));
  }
}

void makeFolder(const std::filesystem::path& folder) {
  std::error_code ignored;
  if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
}

// Makes the rename itself survive a power loss. By now the new save is in
// place, so a folder that cannot be synced (not every file system allows it)
// does not make the save fail.
void syncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

FileSaveStore::FileSaveStore() : path_(saveLocation()) {}

void FileSaveStore::clear() {
  if (!path_.has_filename()) return;
  makeFolder(path_.parent_path());
  int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd >= 0) ::close(fd);
}

bool FileSaveStore::write(const SaveData& save) {
  std::optional<std::string> bytes = encodeSave(save);
  if (!bytes || !path_.has_filename()) return false;
  std::filesystem::path folder = path_.parent_path();
  makeFolder(folder);

  // Appended piece by piece: GCC 12 at -O3 misreads "." + string as an overlapping copy.
  std::string hidden = ".";
  hidden += path_.filename().string();
  hidden += ".XXXXXX";
  std::string temp = (folder / hidden).string();
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  bool written = writeAll(fd, *bytes) && ::fsync(fd) == 0;
  written = ::close(fd) == 0 && written;
  if (!written || std::rename(temp.c_str(), path_.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  syncFolder(folder);
  return true;
}

LoadResult FileSaveStore::read() {
  int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {.status = LoadResult::kMissing, .data = {}};
  std::optional<std::string> bytes = readAll(fd);
  ::close(fd);
  if (!bytes) return {.status = LoadResult::kDamaged, .data = {}};
  return decodeSave(*bytes);
}
